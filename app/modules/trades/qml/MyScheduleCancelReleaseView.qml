pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// The classic day details' pending release: the user's shift, "Shift Released (Not Picked Up)" and
// "Cancel Release", which withdraws the release at once (no confirmation). A refusal shows in the
// kit's error alert and leaves the card as it was.
Rectangle {
    id: root

    required property MyScheduleCancelReleaseViewModel viewModel

    objectName: "classicCancelReleaseCard"
    implicitHeight: shiftRow.implicitHeight + 40
    color: "white"
    ViewLifecycle.controller: root.viewModel

    ClassicTradeShiftRow {
        id: shiftRow

        x: 20
        y: 20
        width: root.width - 40
        panel: root.viewModel.panel
        icon: "release"
        buttonText: qsTr("Cancel Release")
        buttonName: "classicCancelRelease"
        buttonIcon: "release"
        buttonLeadingInset: 40
        buttonEnabled: !root.viewModel.busy
        onButtonTapped: root.viewModel.cancelRelease()
    }

    AlertView {
        parent: root.Window.contentItem
        presenter: root.viewModel.alerts
    }
}
