pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A card's facts, one row each: icon, caption and value, from three parallel lists.
Column {
    id: root

    property var titles: []
    property var texts: []
    property var symbols: []

    spacing: 16

    Repeater {
        model: root.titles.length

        delegate: Row {
            id: fact

            required property int index

            width: root.width
            spacing: 16
            // Read as one fact: its caption, then its value.
            Accessible.role: Accessible.StaticText
            Accessible.name: root.titles[fact.index] ? root.titles[fact.index] + ", " + root.texts[fact.index]
                                                     : root.texts[fact.index]

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.iconSize
                source: root.symbols[fact.index]
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: fact.width - Theme.iconSize - fact.spacing

                Text {
                    width: parent.width
                    text: root.titles[fact.index]
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.body3, "regular", 0.4)
                    color: Theme.sysColorOnSurfaceVariantLow
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: root.texts[fact.index]
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.body2, "regular", 0.25)
                    color: Theme.sysColorOnSurface
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
