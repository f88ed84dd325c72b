import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Approvals"

    SplitControllerWrapper {
        anchors.fill: parent
        splitVC: gallerySplit
    }
}
