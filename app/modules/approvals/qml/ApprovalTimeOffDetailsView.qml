pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals

// A pending time-off request set: what was asked, approve (paid opens the editor) or deny, and the
// other requests whose dates overlap it. While an approval runs the app's activity indicator covers the window
// (the view model shows it).
Rectangle {
    id: root

    required property ApprovalTimeOffDetailsViewModel viewModel

    objectName: "approvalTimeOffDetailsView"
    color: "white"

    component Label: Text {
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    component Value: Text {
        color: Theme.darkTextColor
        font: Theme.font(Theme.body3, "medium")
    }

    ApprovalDetailsBar {
        id: bar

        title: qsTr("Time Off")
        showsBack: !root.viewModel.isPad
        onBack: root.viewModel.close()
    }

    // The request and its buttons stay put; only the overlapping requests scroll, once they fill the screen.
    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        Column {
            id: content

            y: 10
            width: parent.width
            spacing: 30

            Row {
                x: 10
                spacing: 10

                ApprovalIconTile {
                    objectName: "timeOffDetailsIcon"
                    side: 45
                    icon: root.viewModel.icon
                }
                Column {
                    spacing: 20

                    Column {
                        Label {
                            text: root.viewModel.title
                        }
                        Text {
                            objectName: "timeOffDetailsName"
                            text: root.viewModel.fullName
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body2, "medium")
                        }
                        Row {
                            spacing: 3
                            Label {
                                text: qsTr("Requested:")
                            }
                            Column {
                                Value {
                                    objectName: "timeOffDetailsDates"
                                    text: root.viewModel.requestedDate
                                }
                                Value {
                                    objectName: "timeOffDetailsDayParts"
                                    visible: text.length > 0
                                    text: root.viewModel.dayParts
                                }
                            }
                        }
                        Row {
                            spacing: 3
                            visible: root.viewModel.shiftsInfo.length > 0
                            Label {
                                text: qsTr("Shifts:")
                            }
                            Value {
                                text: root.viewModel.shiftsInfo
                            }
                        }
                        Row {
                            spacing: 3
                            Label {
                                text: qsTr("Created:")
                            }
                            Value {
                                objectName: "timeOffDetailsCreated"
                                text: root.viewModel.createdDate
                            }
                        }
                        Row {
                            spacing: 3
                            Label {
                                text: qsTr("Comments:")
                            }
                            Value {
                                text: root.viewModel.comments
                            }
                        }
                    }
                    Row {
                        spacing: 10

                        ApprovalButton {
                            objectName: "timeOffApproveButton"
                            text: qsTr("Approve")
                            enabled: !root.viewModel.request.busy
                            onClicked: root.viewModel.approve()
                        }
                        ApprovalButton {
                            objectName: "timeOffDenyButton"
                            text: qsTr("Deny")
                            enabled: !root.viewModel.request.busy
                            onClicked: root.viewModel.deny()
                        }
                    }
                }
            }

            Column {
                id: overlaps

                width: parent.width

                Label {
                    x: 15
                    text: qsTr("Pending/Approved Requests").toUpperCase()
                }
                Item {
                    width: 1
                    height: 5
                }
                KVDivider {
                    width: parent.width
                    color: Theme.outlineVariantLight
                }
                Item {
                    width: 1
                    height: 10
                }
                Flickable {
                    id: overlapList

                    // What is left under the request for the rows, above the closing divider and its space.
                    readonly property real room: content.parent.height - content.y - overlaps.y - y - 11

                    objectName: "timeOffOverlapList"
                    visible: root.viewModel.hasOverlappingRequests
                    width: parent.width
                    height: Math.max(0, Math.min(rows.height, room))
                    contentHeight: rows.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}

                    Column {
                        id: rows

                        width: overlapList.width

                        Repeater {
                            model: root.viewModel.overlappingRequests

                            OverlappingTimeOffCell {
                                width: rows.width
                            }
                        }
                    }
                }
                Text {
                    objectName: "timeOffNoOverlaps"
                    visible: !root.viewModel.hasOverlappingRequests
                    x: 15
                    width: parent.width - 30
                    wrapMode: Text.WordWrap
                    text: qsTr("No Pending/Approved Requests during the time of this request.")
                    color: Theme.darkTextColor
                    font.family: Theme.font(Theme.body3, "regular").family
                    font.pixelSize: Theme.font(Theme.body3, "regular").pixelSize
                    font.italic: true
                }
                Item {
                    width: 1
                    height: 10
                }
                KVDivider {
                    width: parent.width
                    color: Theme.outlineVariantLight
                }
            }
        }
    }
}
