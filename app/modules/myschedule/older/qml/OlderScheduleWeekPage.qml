pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// Which of the store's schedules are posted for one week: a summary with its mark, then each schedule's
// status; on phones over the list, with its way back.
Rectangle {
    id: root

    required property OlderScheduleWeekController controller

    objectName: "olderScheduleWeekPage"
    color: "white"

    Rectangle {
        id: bar

        visible: !root.controller.isPad
        width: parent.width
        height: visible ? 52 : 0
        color: "white"

        OlderScheduleBarButton {
            objectName: "olderScheduleWeekBack"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "‹ " + qsTranslate("Localizable", "Back")
            Accessible.name: qsTranslate("Localizable", "Back")
            onClicked: root.controller.close()
        }
        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Schedule Status")
            font: Theme.font(Theme.head4, "semibold")
            color: Theme.sysColorOnSurface
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Column {
        anchors.top: bar.bottom
        width: parent.width

        Rectangle {
            width: parent.width
            height: root.controller.isPad ? 54 : 48
            color: Qt.rgba(0.851, 0.851, 0.851, 1)

            Image {
                objectName: root.controller.allPosted ? "olderScheduleWeekPosted" : "olderScheduleWeekNotPosted"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize.width: 40
                sourceSize.height: 40
                source: root.controller.allPosted
                        ? "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-check-blue.svg"
                        : "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-exclaimation-orange.svg"
            }
            Text {
                objectName: "olderScheduleWeekSummary"
                x: 40
                width: parent.width - 52
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.controller.title
                color: Theme.lightTextColor
                font: Theme.font(root.controller.isPad ? Theme.body1 : Theme.body2, "regular")
            }
        }
        Repeater {
            model: root.controller.rows

            delegate: Item {
                id: statusRow

                required property string modelData
                required property int index

                objectName: "olderScheduleWeekRow" + statusRow.index
                width: parent.width
                height: 44

                Text {
                    x: 15
                    width: parent.width - 30
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: statusRow.modelData
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 15
                    width: parent.width - 15
                }
            }
        }
    }
}
