pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails
import Kelvaro.OlderApprovals

// The pane of a release with its pick-ups, a swap, a profile photo or a weekly-availability change; the
// decisions go back to the list.
Rectangle {
    id: root

    required property ApprovalsDetailViewModel pane
    required property bool busy
    property bool showsBack: false

    // The deny taps ask for a reason first; a pick-up's names its place.
    signal back()
    signal denyTapped(int pickup)

    objectName: "olderTradePane"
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

        namePrefix: "olderTradeBar"
        title: root.pane.title
        showsBack: root.showsBack
        onBack: root.back()
    }

    Flickable {
        visible: root.pane.kind !== ApprovalsDetailViewModel.None
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 32
        clip: true

        Column {
            id: content

            y: 16
            width: parent.width
            spacing: 16

            // A release and its pick-ups.
            ApprovalReleaseDetailsSectionView {
                visible: root.pane.kind === ApprovalsDetailViewModel.Release
                width: content.width
                section: root.pane.releaseSection
            }
            Repeater {
                model: root.pane.kind === ApprovalsDetailViewModel.Release ? root.pane.pickupSections : null

                delegate: ApprovalPickupDetailsSectionView {
                    required property approvalPickupSection row
                    required property int index

                    objectName: "olderPickupSection" + index
                    ruleWarning: qsTranslate("Localizable",
                        "This shift pickup breaks rules for the time-between-shifts and may result in penalty pay if approved.")
                    width: content.width
                    section: row
                    position: index
                    busy: root.busy
                    onApproveTapped: root.pane.approvePickup(index)
                    onDenyTapped: root.denyTapped(index)
                }
            }

            // A swap: the two sides, then one pair of buttons.
            ApprovalSwapDetailsSectionView {
                visible: root.pane.kind === ApprovalsDetailViewModel.Swap
                width: content.width
                section: root.pane.initiatorSection
            }
            ApprovalSwapDetailsSectionView {
                visible: root.pane.kind === ApprovalsDetailViewModel.Swap && root.pane.hasAcceptor
                width: content.width
                section: root.pane.acceptorSection
            }

            // A profile photo.
            Column {
                visible: root.pane.kind === ApprovalsDetailViewModel.Image
                x: 15
                spacing: 10

                Rectangle {
                    width: 160
                    height: 160
                    radius: 4
                    color: "black"
                    clip: true

                    Image {
                        id: photo

                        objectName: "olderPhotoImage"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        source: root.pane.photoUrl
                    }
                    Image {
                        anchors.fill: parent
                        visible: photo.status !== Image.Ready
                        source: "qrc:/qt/qml/Kelvaro/Approvals/qml/icons/ios7-avatar-white-on-gray.svg"
                    }
                }
                Text {
                    objectName: "olderPhotoName"
                    text: root.pane.photoName
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "medium")
                }
            }

            // A weekly-availability change.
            Column {
                visible: root.pane.kind === ApprovalsDetailViewModel.Availability
                x: 15
                width: content.width - 30
                spacing: 6

                Row {
                    spacing: 4
                    Caption {
                        text: qsTr("Submitted By: ")
                    }
                    Value {
                        objectName: "olderAvailabilitySubmittedBy"
                        text: root.pane.submittedBy
                    }
                }
                Row {
                    spacing: 4
                    Caption {
                        text: qsTr("Day & Time Submitted: ")
                    }
                    Value {
                        text: root.pane.submittedAt
                    }
                }
                Row {
                    spacing: 4
                    width: parent.width
                    Caption {
                        id: availabilityReasonCaption

                        text: qsTr("Reason:")
                    }
                    Value {
                        width: parent.width - availabilityReasonCaption.width - 4
                        text: root.pane.availabilityReason
                    }
                }
                Row {
                    topPadding: 8
                    width: parent.width

                    Caption {
                        width: parent.width * 0.2
                        text: qsTr("Day")
                    }
                    Caption {
                        width: parent.width * 0.4
                        text: qsTr("CURRENT")
                    }
                    Caption {
                        width: parent.width * 0.4
                        text: qsTr("REQUESTED")
                    }
                }
                Repeater {
                    model: root.pane.availabilityDays

                    delegate: Row {
                        id: day

                        required property ntoWeeklyAvailabilityRow row

                        width: parent.width

                        Value {
                            width: parent.width * 0.2
                            text: day.row.day
                        }
                        Value {
                            width: parent.width * 0.4
                            text: day.row.current
                        }
                        Value {
                            width: parent.width * 0.4
                            text: day.row.requested
                            color: day.row.changed ? Theme.brandColor : Theme.darkTextColor
                        }
                    }
                }
            }

            Row {
                x: 15
                visible: root.pane.kind === ApprovalsDetailViewModel.Swap
                    || root.pane.kind === ApprovalsDetailViewModel.Image
                    || root.pane.kind === ApprovalsDetailViewModel.Availability
                spacing: 10

                ApprovalButton {
                    objectName: "olderTradeApproveButton"
                    text: qsTr("Approve")
                    enabled: !root.busy
                    onClicked: root.pane.approve()
                }
                ApprovalButton {
                    objectName: "olderTradeDenyButton"
                    text: qsTr("Deny")
                    enabled: !root.busy
                    onClicked: {
                        if (root.pane.kind === ApprovalsDetailViewModel.Image)
                            root.pane.deny("")
                        else
                            root.denyTapped(-1)
                    }
                }
            }
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: root.pane.loading
        visible: running
    }
}
