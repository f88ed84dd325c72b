pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A button that is only its text (a link, a bar's or a card's text action), in `color` and the button's
// `font`; its text is also what a screen reader says. Use it in place of a Text with a TapHandler.
PlainButton {
    id: root

    property color color: Theme.blueTextColor
    property int horizontalAlignment: Text.AlignLeft
    property int verticalAlignment: Text.AlignVCenter
    property int wrapMode: Text.NoWrap
    property int elide: Text.ElideNone
    property int textFormat: Text.PlainText

    contentItem: Text {
        text: root.text
        color: root.color
        font: root.font
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        wrapMode: root.wrapMode
        elide: root.elide
        textFormat: root.textFormat
    }
}
