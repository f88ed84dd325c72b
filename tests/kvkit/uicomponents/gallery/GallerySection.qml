import QtQuick
import Kelvaro.UIComponents

// A labelled group of a gallery page.
Column {
    id: root

    property string label
    default property alias content: holder.data

    spacing: 8

    Text {
        text: root.label.toUpperCase()
        font: Theme.font(Theme.body4, "semibold", 0.8)
        color: Theme.sysColorOnSurfaceVariantLow
    }

    Column {
        id: holder

        width: root.width
        spacing: 12
    }
}
