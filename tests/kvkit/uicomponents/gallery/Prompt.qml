import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Edit Login Details"

    Column {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: 12

        Repeater {
            model: 3

            delegate: ContainerCard {
                width: parent.width
                height: 72
            }
        }
    }

    PromptPopup {
        objectName: "galleryPrompt"
        shown: true
        title: "Please enter password"
        placeholderText: "Current Password"
        secret: true
    }
}
