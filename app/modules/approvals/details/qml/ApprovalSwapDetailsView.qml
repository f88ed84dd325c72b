pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails

// The details of a swap: the initiator's side, the acceptor's side, then "Approve Swap" and "Deny Swap".
// While its model loads or approves, the app's busy indicator covers the screen (the model shows it).
Rectangle {
    id: root

    required property ApprovalSwapDetailsViewModel viewModel

    objectName: "approvalSwapDetailsView"
    color: "white"

    Component.onCompleted: root.viewModel.loadData()

    ApprovalDetailsBar {
        id: bar

        title: qsTranslate("Localizable", "Swap Approval")
        showsBack: root.viewModel.offersBack
        onBack: root.viewModel.close()
    }
    Flickable {
        objectName: "swapDetailsScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: root.width
        contentHeight: content.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {
            objectName: "swapDetailsScrollBar"
        }

        Column {
            id: content

            y: 16
            width: root.width
            spacing: 16

            ApprovalSwapDetailsSectionView {
                objectName: "swapInitiatorSection"
                width: content.width
                section: root.viewModel.initiatorSectionVM
            }
            ApprovalSwapDetailsSectionView {
                objectName: "swapAcceptorSection"
                visible: root.viewModel.hasAcceptor
                width: content.width
                section: root.viewModel.acceptorSectionVM
            }
            KVDivider {
                width: content.width
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                ApprovalButton {
                    objectName: "approveSwapButton"
                    text: qsTranslate("Localizable", "Approve Swap")
                    onClicked: root.viewModel.approveSwap()
                }
                ApprovalButton {
                    objectName: "denySwapButton"
                    text: qsTranslate("Localizable", "Deny Swap")
                    onClicked: root.viewModel.denySwap()
                }
            }
        }
    }
}
