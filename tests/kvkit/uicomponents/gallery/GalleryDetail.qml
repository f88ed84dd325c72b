import QtQuick
import Kelvaro.UIComponents

// The detail column of the gallery's split.
Rectangle {
    color: Theme.sysColorSurfaceContainerLow

    ContainerCard {
        x: 24
        y: 24
        width: parent.width - 48
        height: implicitHeight

        Column {
            width: parent.width
            spacing: 12

            Text {
                text: "Time off · Dana Alvarez"
                font: Theme.font(Theme.head4, "semibold")
                color: Theme.sysColorOnSurface
            }
            KVListView {
                width: parent.width
                model: galleryFacts
            }
        }
    }
}
