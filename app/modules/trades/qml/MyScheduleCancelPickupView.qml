pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// The classic day details' pending pick-up: the shift under its owner's name, "Shift Pickup (Pending
// Approval)" and "Cancel Pickup", which withdraws the pick-up at once. A refusal shows in the kit's
// error alert and leaves the card as it was.
Rectangle {
    id: root

    required property MyScheduleCancelPickupViewModel viewModel

    objectName: "classicCancelPickupCard"
    implicitHeight: shiftRow.implicitHeight + 40
    color: "white"
    ViewLifecycle.controller: root.viewModel

    ClassicTradeShiftRow {
        id: shiftRow

        x: 20
        y: 20
        width: root.width - 40
        panel: root.viewModel.panel
        icon: "pickup"
        buttonText: qsTr("Cancel Pickup")
        buttonName: "classicCancelPickup"
        buttonIcon: "release"
        buttonInset: 40
        buttonEnabled: !root.viewModel.busy
        onButtonTapped: root.viewModel.cancelPickup()
    }

    AlertView {
        parent: root.Window.contentItem
        presenter: root.viewModel.alerts
    }
}
