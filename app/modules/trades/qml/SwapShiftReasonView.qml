pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The swap request: both shifts, the reason (a standard one, or "Other" with a text) and the button that
// asks for confirmation before the request goes.
Rectangle {
    id: root

    required property MyScheduleSwapWithReasonViewModel viewModel

    objectName: "swapShiftReasonView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: qsTr("Swap Request")
        leadingTitle: qsTr("Back")
        leadingName: "swapReasonBack"
        onLeadingTapped: root.viewModel.close()
    }

    OverlapBanner {
        id: overlap

        objectName: "overlapBanner"
        anchors.top: bar.bottom
        title: root.viewModel.overlapText
    }

    Flickable {
        anchors.top: overlap.bottom
        anchors.bottom: swapButton.top
        anchors.bottomMargin: 12
        width: parent.width
        contentHeight: form.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form

            width: Math.min(parent.width - 32, 640)
            x: (parent.width - width) / 2
            y: 16
            spacing: 11

            Text {
                text: qsTr("My Shift to Swap")
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head5, "regular")
            }
            TradeShiftCard {
                dateText: qsTr("My Shift")
                timeText: root.viewModel.myShiftTitle
            }
            Text {
                objectName: "swappingWith"
                width: parent.width
                text: qsTr("Swapping with %1").arg(root.viewModel.swappingWithName)
                elide: Text.ElideRight
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.body1, "regular")
            }
            TradeShiftCard {
                ownShift: false
                dateText: root.viewModel.swappingWithName
                timeText: root.viewModel.swapShiftTitle
            }
            Rectangle {
                width: parent.width
                height: 52
                radius: 10
                color: "white"

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Reason")
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.head4, "regular")
                }
                ReasonPicker {
                    objectName: "swapReasonPicker"
                    choiceName: "swapReasonChoice"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    model: root.viewModel.reasonTitles
                    currentIndex: root.viewModel.selectedReason
                    onActivated: index => {
                        root.viewModel.selectedReason = index
                        // "Other" asks for its text, starting from the one given last.
                        if (index === MyScheduleSwapWithReasonViewModel.Other)
                            otherReason.start(root.viewModel.otherReason)
                    }
                }
            }
        }
    }

    ReasonTextSheet {
        id: otherReason

        title: qsTr("Swap Reason")
        placeholder: qsTr("Please enter a swap reason")
        onDone: text => root.viewModel.keepOtherReason(text)
        // Back to the reason chosen before "Other".
        onCancelled: root.viewModel.revertReason()
    }

    TradeActionButton {
        id: swapButton

        objectName: "swapShiftsButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 640)
        text: qsTr("Swap Shifts")
        enabled: root.viewModel.canSend && !root.viewModel.busy
        onClicked: root.viewModel.requestConfirmation()
    }

    // Up while the request runs; the screen takes no second one meanwhile.
    Basic.BusyIndicator {
        objectName: "swapReasonSpinner"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
