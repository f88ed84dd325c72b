import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "My Schedule"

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

    BusyCover {
        objectName: "galleryBusyCover"
        shown: true

        KVRefreshView {
            progress: 0
            isSpining: true
        }
    }
}
