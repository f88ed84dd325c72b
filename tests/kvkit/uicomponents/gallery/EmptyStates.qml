import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Messages"

    NoConnected {
        anchors.fill: parent
        isReachable: false

        Row {
            anchors.fill: parent

            Rectangle {
                width: page.isPad ? 360 : parent.width
                height: parent.height
                color: "white"

                EmptyStateView {
                    anchors.fill: parent
                    viewType: EmptyStateViewModel.Messages
                    hasButtonHandler: true
                }
            }

            Rectangle {
                visible: page.isPad
                width: 1
                height: parent.height
                color: Theme.outlineVariantLight
            }

            EmptyContentPlaceholderView {
                visible: page.isPad
                width: parent.width - 361
                height: parent.height
                text: "Select an item from the left panel to view here"
            }
        }
    }
}
