pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// One row of the week list: a week's header with its posting, or a day with the user's shifts, the
// shifts to pick up (tagged when one is offered pre-approved) and the approved time off; a tapped day
// opens its detail.
Item {
    id: root

    required property olderScheduleRow row
    required property OlderScheduleListViewController controller

    readonly property bool isHeader: root.row.kind === OlderScheduleListViewController.WeekHeader

    objectName: root.isHeader ? "olderScheduleWeekHeader" + root.row.weekIndex
                              : "olderScheduleDay_" + root.row.weekIndex + "_" + root.row.dayIndex
    height: root.isHeader ? (root.row.hoursText.length > 0 ? 72 : 36) : Math.max(56, dayColumn.implicitHeight + 20)

    Rectangle {
        visible: root.isHeader
        anchors.fill: parent
        color: "#EDEFF2"

        // A tap on the week's title opens its posting status.
        KVRowButton {
            objectName: "olderScheduleWeekTitle" + root.row.weekIndex
            width: parent.width
            height: 36
            color: "transparent"
            text: root.row.title
            onClicked: root.controller.openWeek(root.row.weekIndex)

            Text {
                x: 16
                width: parent.width - 32
                height: 36
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: root.row.title
                font: Theme.font(Theme.body3, "medium")
                color: "#6B7280"
            }
        }

        // The week's scheduled hours on white, with the week's pay estimate where the store has it.
        Rectangle {
            objectName: "olderScheduleWeekHours" + root.row.weekIndex
            visible: root.row.hoursText.length > 0
            y: 36
            width: parent.width
            height: 36
            color: "white"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.hoursText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            KVButton {
                id: myPay

                objectName: "olderScheduleWeekMyPay" + root.row.weekIndex
                visible: root.row.myPay
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "My Pay")
                flat: true
                onClicked: root.controller.openMyPay(root.row.weekIndex)

                contentItem: Text {
                    text: myPay.text
                    color: Theme.brandColor
                    font: Theme.font(Theme.body2, "semibold")
                }
                background: Item {}
            }
        }
    }

    // A day opens as a kit row, so a keyboard and a screen reader open it too.
    KVRowButton {
        visible: !root.isHeader
        anchors.fill: parent
        color: root.row.selected ? "#E3F0FB" : "white"
        text: root.row.title + ", " + root.row.subtitle + ", " + root.row.detail
              + (root.row.autoPickup ? ", " + qsTranslate("Localizable", "Auto Pickup") : "")
              + (root.row.autoRelease ? ", " + qsTranslate("Localizable", "Auto Release") : "")
        onClicked: root.controller.openDay(root.row.weekIndex, root.row.dayIndex)

        Rectangle {
            visible: root.row.today
            width: 4
            height: parent.height
            color: Theme.sysColorPrimary
        }

        Column {
            id: dayColumn

            // The row's outer spacing: 10 on phones, 20 on tablets, 15 at the end.
            x: root.controller.isPad ? 20 : 10
            y: 10
            width: parent.width - x - 15 - (root.controller.isPad ? 0 : 20)
            spacing: 3

            // The date, then a mark for each kind of standing auto rule on one of its day parts, pick-up first.
            Row {
                width: parent.width
                spacing: 5

                Text {
                    text: root.row.title
                    font: Theme.font(Theme.body2, root.row.today ? "bold" : "medium")
                    color: root.row.today ? Theme.sysColorPrimary : Theme.sysColorOnSurface
                }
                Image {
                    objectName: "olderScheduleAutoPickup"
                    visible: root.row.autoPickup
                    anchors.verticalCenter: parent.verticalCenter
                    width: 15
                    height: 15
                    sourceSize.width: 30
                    sourceSize.height: 30
                    source: "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-pickup-gray.svg"
                }
                Image {
                    objectName: "olderScheduleAutoRelease"
                    visible: root.row.autoRelease
                    anchors.verticalCenter: parent.verticalCenter
                    width: 15
                    height: 15
                    sourceSize.width: 30
                    sourceSize.height: 30
                    source: "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-release-gray.svg"
                }
            }
            Text {
                objectName: "olderScheduleDayShifts"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: root.row.subtitle
                font: Theme.font(Theme.body3, "regular")
                color: Theme.sysColorOnSurface
            }
            Row {
                visible: root.row.detail.length > 0
                spacing: 6

                Text {
                    objectName: "olderScheduleDayAvailable"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.detail
                    font: Theme.font(Theme.body3, "medium")
                    color: "#1E7B34"
                }
                Rectangle {
                    objectName: "olderSchedulePreApprovedTag"
                    visible: root.row.preApproved
                    anchors.verticalCenter: parent.verticalCenter
                    width: tagText.implicitWidth + 12
                    height: tagText.implicitHeight + 4
                    radius: 3
                    color: Qt.rgba(0.808, 0.925, 0.965, 1)

                    Text {
                        id: tagText

                        anchors.centerIn: parent
                        text: qsTranslate("Localizable", "Pre-approved")
                        font: Theme.font(Theme.body4, "medium")
                        color: "#1F4E63"
                    }
                }
            }
            Rectangle {
                objectName: "olderSchedulePickupRequestTag"
                visible: root.row.pickupRequest
                width: requestText.implicitWidth + 12
                height: requestText.implicitHeight + 4
                radius: 3
                color: Qt.rgba(0.8, 0.8, 0.8, 1)

                Text {
                    id: requestText

                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Pick up Request")
                    font: Theme.font(Theme.body4, "medium")
                    color: "#4A5456"
                }
            }
            Text {
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: root.row.timeOff
                font: Theme.font(Theme.body4, "regular")
                color: "#B45309"
            }
            Text {
                visible: !root.row.hasShifts && root.row.timeOff.length === 0
                text: qsTranslate("Localizable", "No shifts")
                font: Theme.font(Theme.body4, "light")
                color: "#9CA3AF"
            }
        }

        Text {
            visible: !root.controller.isPad
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            font.pixelSize: 22
            color: "#C4C4C4"
        }

        KVDivider {
            anchors.bottom: parent.bottom
            x: root.controller.isPad ? 20 : 10
            width: parent.width - x
        }
    }
}
