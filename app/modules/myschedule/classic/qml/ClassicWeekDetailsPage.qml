pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// Which of the user's schedules are posted for one week: a summary line and each schedule's status.
Rectangle {
    id: root

    required property classicWeekDetails details
    property bool isPad: false
    // The schedule's coordinator: a phone's Back leaves the page through it.
    property var coordinator: null
    readonly property string title: qsTranslate("Localizable", "Schedule Status")

    objectName: "classicWeekDetailsPage"
    color: "white"

    Column {
        width: parent.width

        Rectangle {
            width: parent.width
            height: 44
            color: Theme.headerColor

            PlainButton {
                objectName: "classicWeekDetailsBack"
                visible: !root.isPad && root.coordinator !== null
                width: 44
                height: parent.height
                text: qsTranslate("Localizable", "Back")
                onClicked: root.coordinator.closeWeekDetails()

                ThemeIcon {
                    anchors.centerIn: parent
                    size: 24
                    rotation: 90
                    source: Theme.tinted(Theme.kvSymbol("expandMore"), Theme.headerTextColor)
                }
            }
            Text {
                objectName: "classicWeekDetailsTitle"
                anchors.centerIn: parent
                text: root.title
                color: Theme.headerTextColor
                font: Theme.font(Theme.head4, "semibold")
            }
        }
        // The summary on the page's grey, the statuses on white under it, and the grey on below them.
        Rectangle {
            objectName: "classicWeekDetailsBody"
            width: parent.width
            height: Math.max(body.height, root.height - 44)
            color: Qt.rgba(0.851, 0.851, 0.851, 1)

            Column {
                id: body

                width: parent.width
                spacing: 10

                Item {
                    width: parent.width
                    height: 35

                    Image {
                        objectName: root.details.isAllPosted ? "classicWeekDetailsPosted"
                                                             : "classicWeekDetailsNotPosted"
                        x: 12
                        y: 15
                        width: 20
                        height: 20
                        sourceSize.width: 40
                        sourceSize.height: 40
                        source: root.details.isAllPosted ? "../icons/ios7-icon-check-blue.svg"
                                                         : "../icons/ios7-icon-exclaimation-orange.svg"
                    }
                    Text {
                        objectName: "classicWeekDetailsSummary"
                        x: 40
                        y: 15
                        width: parent.width - 52
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: root.details.title
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                }
                Rectangle {
                    objectName: "classicWeekDetailsList"
                    x: root.isPad ? 12 : 0
                    width: parent.width - (root.isPad ? 24 : 0)
                    height: statuses.height
                    color: "white"

                    Column {
                        id: statuses

                        width: parent.width

                        Repeater {
                            model: root.details.rows

                            delegate: Item {
                                id: statusRow

                                required property var modelData

                                objectName: "classicWeekDetailsRow"
                                width: statuses.width
                                height: 41

                                Text {
                                    x: 15
                                    y: 10
                                    width: parent.width - 30
                                    elide: Text.ElideRight
                                    text: statusRow.modelData.title
                                    color: Theme.lightTextColor
                                    font: Theme.font(Theme.body2, "regular")
                                }
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    x: 15
                                    width: parent.width - 15
                                    height: 1
                                    color: statusRow.modelData.isShowedDivider ? Qt.rgba(0, 0, 0, 0.12)
                                                                               : Theme.lightGrayBackgroundColor
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
