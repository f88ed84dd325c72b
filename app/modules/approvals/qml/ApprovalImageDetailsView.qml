pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Approvals

// A pending profile photo: the photo and the employee, approve or deny. While a decision runs the app's
// activity indicator covers the window (the view model shows it).
Rectangle {
    id: root

    required property ApprovalImageDetailsViewModel viewModel

    objectName: "approvalImageDetailsView"
    color: "white"

    ApprovalDetailsBar {
        id: bar

        title: qsTr("Image Approval")
        showsBack: !root.viewModel.isPad
        onBack: root.viewModel.close()
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 16
        width: parent.width
        spacing: 16

        Row {
            x: 16
            spacing: 8

            Rectangle {
                width: 66
                height: 66
                radius: 4
                color: "black"
                clip: true

                // Through the app's picture cache, which carries what the server needs to hand the photo out;
                // the gray avatar while it loads, when it fails and when there is none.
                CachedAsyncImage {
                    objectName: "approvalImagePhoto"
                    anchors.fill: parent
                    anchors.margins: 1
                    fillMode: ImageCanvas.AspectFit
                    urlCache: root.viewModel.photos
                    url: root.viewModel.photos ? root.viewModel.imageUrl : ""
                    placeholder: Image {
                        objectName: "approvalImagePlaceholder"
                        fillMode: Image.PreserveAspectFit
                        source: Qt.resolvedUrl("icons/ios7-avatar-white-on-gray.svg")
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.viewModel.fullName
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "medium")
            }
        }

        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            ApprovalButton {
                objectName: "approveImageButton"
                text: qsTr("Approve Image")
                enabled: !root.viewModel.request.busy
                onClicked: root.viewModel.approveImage()
            }
            ApprovalButton {
                objectName: "denyImageButton"
                text: qsTr("Deny Image")
                enabled: !root.viewModel.request.busy
                onClicked: root.viewModel.denyImage()
            }
        }
    }
}
