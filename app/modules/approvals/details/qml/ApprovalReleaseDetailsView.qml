pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails

// The details of a released shift: the release, then one section per employee who picked it up, each
// with its own approve and deny buttons.
Rectangle {
    id: root

    required property ApprovalReleaseDetailsViewModel viewModel

    objectName: "approvalReleaseDetailsView"
    color: "white"

    Component.onCompleted: root.viewModel.loadData()

    ApprovalDetailsBar {
        id: bar

        title: qsTranslate("Localizable", "Shift Release/Pickup")
        showsBack: root.viewModel.offersBack
        onBack: root.viewModel.close()
    }
    Flickable {
        objectName: "releaseDetailsScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: root.width
        contentHeight: content.implicitHeight + 32
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {
            objectName: "releaseDetailsScrollIndicator"
        }

        Column {
            id: content

            y: 16
            width: root.width
            spacing: 16

            ApprovalReleaseDetailsSectionView {
                width: content.width
                section: root.viewModel.initiatorSectionVM
            }
            Repeater {
                model: root.viewModel.pickupSectionVM

                delegate: ApprovalPickupDetailsSectionView {
                    required property approvalPickupSection row
                    required property int index

                    objectName: "pickupSection" + index
                    width: content.width
                    section: row
                    position: index
                    onApproveTapped: root.viewModel.approvePickupAt(index)
                    onDenyTapped: root.viewModel.denyPickupAt(index)
                }
            }
        }
    }
}
