pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A card's facts, one row each: icon, caption and value, at the leading edge. No scrolling, separators or
// taps of its own; an empty list takes no height.
Column {
    id: root

    property ListViewModel model

    objectName: "kvListView"
    spacing: 16

    Repeater {
        model: root.model

        delegate: Row {
            id: row

            required property string title
            required property string itemDescription
            required property url symbol

            width: root.width
            spacing: 16
            // Read as one fact: its caption, then its value.
            Accessible.role: Accessible.StaticText
            Accessible.name: row.title.length > 0 ? row.title + ", " + row.itemDescription : row.itemDescription

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.iconSize
                source: row.symbol
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - Theme.iconSize - row.spacing

                Text {
                    width: parent.width
                    text: row.title
                    font: Theme.font(Theme.body3, "regular", 0.4)
                    color: Theme.sysColorOnSurfaceVariantLow
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: row.itemDescription
                    font: Theme.font(Theme.body2, "regular", 0.25)
                    color: Theme.sysColorOnSurface
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
