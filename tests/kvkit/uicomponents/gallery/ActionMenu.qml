import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Store Logs"

    Column {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: 12

        Repeater {
            model: 4

            delegate: ContainerCard {
                width: parent.width
                height: 72
            }
        }
    }

    ActionMenu {
        objectName: "galleryActionMenu"
        shown: true
        title: "Select Category"

        ActionMenuEntry {
            text: "Daily Logs"
            chosen: true
        }
        ActionMenuEntry {
            text: "Staff Journal"
        }
        ActionMenuEntry {
            text: "Manager Notes"
        }
    }
}
