pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The classic day details' swap requests for one of the user's shifts: the user's shift once, then
// each coworker's request under the day of the shift offered, with "Accept Swap" and "Deny Swap".
// One request runs at a time for the whole list; a refusal shows in the kit's error alert.
Rectangle {
    id: root

    required property MyScheduleSwapAcceptorListViewModel viewModel

    objectName: "classicSwapAcceptorCard"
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
            keepsEmptyJobLine: true
        }
        SwappingWithBanner {
            width: parent.width
        }
        Repeater {
            model: root.viewModel.requests

            delegate: Column {
                id: request

                required property MyScheduleSwapAcceptorViewModel modelData
                required property int index

                objectName: "classicSwapRequest" + request.index
                width: panels.width

                ClassicTradeDateHeader {
                    x: 20
                    width: parent.width - 20
                    text: request.modelData.panel.dateTitle
                }
                ClassicTradeShiftRow {
                    x: 20
                    width: parent.width - 40
                    bottomPadding: 20
                    panel: request.modelData.panel
                    icon: "swap"
                    keepsEmptyJobLine: true
                }
                KVDivider {
                    width: parent.width
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 10
                    bottomPadding: 10
                    spacing: 16

                    KVMainButton {
                        objectName: "classicAcceptSwap" + request.index
                        buttonTitle: qsTr("Accept Swap")
                        padding: 6
                        enabled: !root.viewModel.requestRunning
                        opacity: enabled ? 1 : 0.4
                        buttonStyle: KVMainButtonStyle {
                            color: Theme.blueTextColor
                            minHeight: 32
                            minWidth: 140
                        }
                        onClicked: root.viewModel.acceptSwap(request.index)
                    }
                    KVMainButton {
                        objectName: "classicDenySwap" + request.index
                        buttonTitle: qsTr("Deny Swap")
                        padding: 6
                        enabled: !root.viewModel.requestRunning
                        opacity: enabled ? 1 : 0.4
                        buttonStyle: KVMainButtonStyle {
                            color: Theme.blueTextColor
                            minHeight: 32
                            minWidth: 140
                        }
                        onClicked: root.viewModel.denySwap(request.index)
                    }
                }
                AlertView {
                    parent: root.Window.contentItem
                    presenter: request.modelData.alerts
                }
            }
        }
    }

    // Over the whole screen while the card's request runs.
    Basic.BusyIndicator {
        objectName: "classicSwapAcceptorSpinner"
        parent: root.Window.contentItem
        anchors.centerIn: parent
        running: root.viewModel.requestRunning
        visible: running
    }
}
