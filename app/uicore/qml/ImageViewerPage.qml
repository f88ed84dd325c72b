pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// One picture full screen on black under its title, with Done.
Rectangle {
    id: root

    required property CommonImageViewController controller

    objectName: "imageViewerPage"
    color: "black"
    ViewLifecycle.controller: root.controller

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.controller.imageTitle
        leadingTitle: ""
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "imageViewerDoneButton"
        onTrailingTapped: root.controller.doneButtonAction()
    }

    CommonImageCanvas {
        objectName: "imageViewerImage"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        controller: root.controller
    }

    Text {
        anchors.centerIn: parent
        visible: !root.controller.hasImage
        text: qsTranslate("Localizable", "No Image")
        font: Theme.font(Theme.body1, "regular")
        color: "white"
    }
}
