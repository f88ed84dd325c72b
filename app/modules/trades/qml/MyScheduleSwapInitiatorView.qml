pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The classic day details' swap the user asked for: the user's shift with "Cancel Swap", the
// "Swapping With" band, then the coworker's shift under its own day. Cancelling asks nothing first; a
// refusal shows in the kit's error alert.
Rectangle {
    id: root

    required property MyScheduleSwapInitiatorViewModel viewModel

    objectName: "classicSwapInitiatorCard"
    implicitHeight: panels.implicitHeight
    color: "white"
    ViewLifecycle.controller: root.viewModel

    Column {
        id: panels

        width: root.width

        ClassicTradeDateHeader {
            x: 20
            width: parent.width - 20
            text: root.viewModel.panel.dateTitle
        }
        ClassicTradeShiftRow {
            x: 20
            width: parent.width - 40
            bottomPadding: 20
            panel: root.viewModel.panel
            icon: "swap"
            buttonText: qsTr("Cancel Swap")
            buttonName: "classicCancelSwap"
            buttonEnabled: !root.viewModel.busy
            onButtonTapped: root.viewModel.cancelSwap()
        }
        SwappingWithBanner {
            width: parent.width
        }
        ClassicTradeDateHeader {
            x: 20
            width: parent.width - 20
            text: root.viewModel.swappingPanel.dateTitle
        }
        ClassicTradeShiftRow {
            objectName: "classicSwapCoworker"
            x: 20
            width: parent.width - 40
            bottomPadding: 20
            panel: root.viewModel.swappingPanel
            icon: "swap"
            keepsEmptyJobLine: true
        }
    }

    AlertView {
        parent: root.Window.contentItem
        presenter: root.viewModel.alerts
    }

    // Over the whole screen while the card's request runs.
    Basic.BusyIndicator {
        objectName: "classicSwapInitiatorSpinner"
        parent: root.Window.contentItem
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }
}
