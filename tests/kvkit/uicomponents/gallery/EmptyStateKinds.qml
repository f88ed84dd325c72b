import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Approvals"

    Grid {
        anchors.fill: parent
        columns: page.isPad ? 2 : 1

        Repeater {
            model: page.isPad ? [EmptyStateViewModel.Approvals, EmptyStateViewModel.Requests]
                              : [EmptyStateViewModel.Requests]

            delegate: Rectangle {
                required property int modelData

                width: page.isPad ? page.width / 2 : page.width
                height: parent.height
                color: "white"
                border.color: Theme.outlineVariantLight

                EmptyStateView {
                    anchors.fill: parent
                    viewType: parent.modelData
                    hasButtonHandler: true
                }
            }
        }
    }
}
