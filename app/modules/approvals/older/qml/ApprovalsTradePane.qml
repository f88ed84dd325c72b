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
    property bool photoOpen: false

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

    // A release or a swap shows once its employees' shifts are in, fading in; the pane fades out empty.
    Flickable {
        objectName: "olderTradeContent"
        opacity: root.pane.kind !== ApprovalsDetailViewModel.None && !root.pane.loading ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation {
                duration: 300
            }
        }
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
                    pickedUpCaption: qsTranslate("Localizable", "Requested:") + " "
                    hoursScheduledCaption: qsTranslate("Localizable", "HoursScheduledLabel")
                    captionTailsStyled: true
                    ruleWarning: qsTranslate("Localizable",
                        "This shift pickup breaks rules for the time-between-shifts and may result in penalty pay if approved.")
                    width: content.width
                    section: row
                    position: index
                    busy: root.busy
                    onApproveTapped: root.pane.approvePickup(index)
                    onDenyTapped: {
                        root.pane.reasonScreenShown()
                        root.denyTapped(index)
                    }
                }
            }

            // A swap: the two sides, then one pair of buttons.
            ApprovalSwapDetailsSectionView {
                objectName: "olderSwapInitiatorSection"
                visible: root.pane.kind === ApprovalsDetailViewModel.Swap
                width: content.width
                section: root.pane.initiatorSection
                hoursScheduledCaption: qsTranslate("Localizable", "HoursScheduledLabel")
                captionTailsStyled: true
            }
            ApprovalSwapDetailsSectionView {
                objectName: "olderSwapAcceptorSection"
                visible: root.pane.kind === ApprovalsDetailViewModel.Swap && root.pane.hasAcceptor
                width: content.width
                section: root.pane.acceptorSection
                hoursScheduledCaption: qsTranslate("Localizable", "HoursScheduledLabel")
                captionTailsStyled: true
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
                    // The photo opens large; without one there is nothing to open.
                    PlainButton {
                        objectName: "olderPhotoOpen"
                        anchors.fill: parent
                        enabled: photo.status === Image.Ready
                        text: qsTr("Open the photo of %1").arg(root.pane.photoName)
                        onClicked: root.photoOpen = true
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
                // The week in force, then the week asked for, each weekday with every day part of the store;
                // a requested part that changes is marked.
                Repeater {
                    model: [qsTr("CURRENT"), qsTr("REQUESTED")]

                    delegate: Column {
                        id: section

                        required property string modelData
                        required property int index

                        objectName: "olderAvailabilitySection" + section.index
                        width: parent.width
                        topPadding: 12

                        Caption {
                            height: 30
                            verticalAlignment: Text.AlignVCenter
                            text: section.modelData
                            font: Theme.font(Theme.body2, "semibold")
                        }
                        Repeater {
                            model: root.pane.availabilityDays

                            delegate: Item {
                                id: day

                                required property ntoWeeklyAvailabilityRow row
                                required property int index

                                readonly property var parts: section.index === 0 ? day.row.current : day.row.requested

                                objectName: "olderAvailabilityDay" + section.index + "_" + day.index
                                width: section.width
                                height: 38 + 21 * day.parts.length

                                Value {
                                    y: 10
                                    width: 48
                                    text: day.row.day
                                    font: Theme.font(Theme.body2, "medium")
                                }
                                Column {
                                    x: 56
                                    y: 8
                                    width: day.width - 56

                                    Repeater {
                                        model: day.parts

                                        delegate: Item {
                                            id: part

                                            required property ntoAvailabilityPart modelData
                                            required property int index

                                            objectName: "olderAvailabilityPart" + section.index + "_" + day.index + "_"
                                                + part.index
                                            width: day.width - 56
                                            height: 21

                                            Rectangle {
                                                id: symbol

                                                width: 17
                                                height: 17
                                                radius: 8.5
                                                anchors.verticalCenter: parent.verticalCenter
                                                color: part.modelData.color

                                                Text {
                                                    anchors.centerIn: parent
                                                    text: part.modelData.symbol
                                                    font: Theme.font(Theme.body3, "bold")
                                                    color: "white"
                                                }
                                            }
                                            Value {
                                                id: partName

                                                anchors.left: symbol.right
                                                anchors.leftMargin: 6
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: 80
                                                elide: Text.ElideRight
                                                wrapMode: Text.NoWrap
                                                text: part.modelData.partName
                                            }
                                            Caption {
                                                objectName: "olderAvailabilityPartText"
                                                anchors.left: partName.right
                                                anchors.leftMargin: 6
                                                anchors.right: parent.right
                                                anchors.verticalCenter: parent.verticalCenter
                                                elide: Text.ElideRight
                                                text: part.modelData.text + (part.modelData.changed ? " *" : "")
                                                color: part.modelData.changed ? Theme.brandColor : Theme.lightTextColor
                                            }
                                        }
                                    }
                                }
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 1
                                    color: Theme.outlineVariantLight
                                }
                            }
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
                        if (root.pane.kind === ApprovalsDetailViewModel.Image) {
                            root.pane.deny("")
                        } else {
                            root.pane.reasonScreenShown()
                            root.denyTapped(-1)
                        }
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

    // The photo large on black under the employee's name, until Done.
    Rectangle {
        objectName: "olderPhotoViewer"
        anchors.fill: parent
        z: 10
        visible: root.photoOpen && root.pane.kind === ApprovalsDetailViewModel.Image
        color: "black"

        // What the viewer covers takes no touch.
        MouseArea {
            anchors.fill: parent
        }
        SheetNavigationBar {
            id: viewerBar

            width: parent.width
            title: root.pane.photoName
            leadingTitle: ""
            trailingTitle: qsTr("Done")
            trailingName: "olderPhotoViewerDone"
            onTrailingTapped: root.photoOpen = false
        }
        Image {
            objectName: "olderPhotoViewerImage"
            anchors.top: viewerBar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            fillMode: Image.PreserveAspectFit
            source: root.photoOpen ? root.pane.photoUrl : ""
        }
    }
    Connections {
        target: root.pane

        // Another item shown closes the photo.
        function onChanged() { root.photoOpen = false }
    }
}
