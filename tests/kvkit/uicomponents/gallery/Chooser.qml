import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Log In"

    // On a phone the chooser is the whole screen; on a tablet a form sheet over the dimmed screen.
    // Presented over the whole screen, the bar included.
    Rectangle {
        parent: page
        anchors.fill: parent
        z: 2
        visible: page.isPad
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    ChooserView {
        parent: page
        z: 3
        width: page.isPad ? 540 : parent.width
        height: page.isPad ? 560 : parent.height
        anchors.centerIn: parent
        viewModel: galleryChooser
    }
}
