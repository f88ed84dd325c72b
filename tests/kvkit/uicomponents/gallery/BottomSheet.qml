import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Select Employee"

    Column {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: 12

        Repeater {
            model: 5

            delegate: ContainerCard {
                width: parent.width
                height: 56
            }
        }
    }

    BottomSheetPopup {
        objectName: "galleryBottomSheet"
        shown: true

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Release to Anyone:"
            font: Theme.font(Theme.body1, "medium")
            color: Theme.sysColorOnSurface
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: "The shift goes to the Available Shifts pool for any eligible employee to pick up.\n"
            font: Theme.font(Theme.body2, "regular")
            color: Theme.sysColorOnSurface
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Manager approval is necessary in both cases."
            font: Theme.font(Theme.body2, "regular")
            color: Theme.sysColorOnSurface
        }
    }
}
