pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.OlderApprovals

// The time-off pane: who asked for what and when, approve (a paid request opens the editor) or deny,
// and the employee's other requests whose period overlaps it, each with its state.
Rectangle {
    id: root

    required property NTOApprovalsDetailViewModel pane
    required property bool busy
    property bool showsBack: false

    signal back()
    signal denyTapped()

    objectName: "olderTimeOffPane"
    color: "white"

    component Caption: Text {
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    component Value: Text {
        color: Theme.darkTextColor
        font: Theme.font(Theme.body3, "medium")
        wrapMode: Text.WordWrap
    }

    ApprovalDetailsBar {
        id: bar

        namePrefix: "olderTimeOffBar"
        title: qsTr("Time Off")
        showsBack: root.showsBack
        onBack: root.back()
    }

    Flickable {
        visible: root.pane.hasRequest
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 20
        clip: true

        Column {
            id: content

            y: 12
            x: 15
            width: parent.width - 30
            spacing: 6

            Caption {
                text: root.pane.typeText
            }
            Text {
                objectName: "olderTimeOffName"
                text: root.pane.nameText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "medium")
            }
            Row {
                spacing: 4
                Caption {
                    text: qsTr("Requested:")
                }
                Value {
                    objectName: "olderTimeOffDates"
                    text: root.pane.datesText
                }
            }
            Row {
                spacing: 4
                visible: root.pane.showsDayParts && root.pane.dayPartsText.length > 0
                Caption {
                    objectName: "olderTimeOffDayPartsCaption"
                    visible: root.pane.showsDayPartsTitle
                    text: qsTr("Day Parts:")
                }
                Value {
                    objectName: "olderTimeOffDayParts"
                    text: root.pane.dayPartsText
                }
            }
            Row {
                spacing: 4
                Caption {
                    text: qsTr("Created:")
                }
                Value {
                    text: root.pane.createdText
                }
            }
            Row {
                spacing: 4
                width: content.width
                Caption {
                    id: reasonCaption

                    text: qsTr("Reason:")
                }
                Value {
                    width: content.width - reasonCaption.width - 4
                    text: root.pane.reasonText
                }
            }
            Row {
                topPadding: 10
                bottomPadding: 14
                spacing: 10

                ApprovalButton {
                    objectName: "olderTimeOffApproveButton"
                    text: qsTr("Approve")
                    visible: root.pane.canApprove
                    enabled: !root.busy
                    onClicked: root.pane.approve()
                }
                ApprovalButton {
                    objectName: "olderTimeOffDenyButton"
                    text: qsTr("Deny")
                    enabled: !root.busy
                    onClicked: root.denyTapped()
                }
            }
            Rectangle {
                width: content.width
                height: 30
                color: Theme.lightGrayBackgroundColor

                Caption {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Pending/Approved Requests")
                }
            }
            Text {
                objectName: "olderTimeOffNoOverlaps"
                visible: overlaps.count === 0
                height: 44
                verticalAlignment: Text.AlignVCenter
                text: qsTr("No Pending/Approved Requests during the time of this request.")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Repeater {
                id: overlaps

                model: root.pane.overlaps

                delegate: Rectangle {
                    id: overlap

                    required property ntoApprovalsOverlapRow row
                    required property int index

                    objectName: "olderOverlapRow" + overlap.index
                    width: content.width
                    height: overlap.row.expanded ? 220 : 103
                    clip: true
                    color: "white"
                    border.color: Theme.outlineVariantLight

                    Behavior on height {
                        NumberAnimation {
                            duration: 150
                        }
                    }

                    Column {
                        x: 10
                        y: 8
                        width: parent.width - 20
                        spacing: 3

                        Row {
                            spacing: 6
                            Rectangle {
                                width: 10
                                height: 10
                                radius: 5
                                anchors.verticalCenter: parent.verticalCenter
                                color: overlap.row.stateColor
                            }
                            Value {
                                text: overlap.row.stateText
                            }
                        }
                        Text {
                            objectName: "olderOverlapName" + overlap.index
                            text: overlap.row.nameText
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, "medium")
                        }
                        Caption {
                            text: overlap.row.typeText
                        }
                        Value {
                            text: overlap.row.datesText
                        }
                        Value {
                            visible: overlap.row.expanded
                            text: overlap.row.dayPartsText
                        }
                        Caption {
                            visible: overlap.row.expanded
                            text: qsTr("Created: ") + overlap.row.createdText
                        }
                        Value {
                            visible: overlap.row.expanded
                            width: parent.width
                            text: overlap.row.reasonText
                        }
                    }
                    TextButton {
                        objectName: "olderOverlapMore" + overlap.index
                        visible: !overlap.row.expanded
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        // The text sits 8 from the corner and takes taps 8 around it.
                        padding: 8
                        text: qsTr("more")
                        color: Theme.brandColor
                        font: Theme.font(Theme.body3, "medium")
                        onClicked: root.pane.expand(overlap.index)
                    }
                }
            }
        }
    }
}
