pragma ComponentBehavior: Bound
import QtQuick

// The dimmed area around a sheet or a card: a tap on it, or a screen reader's press, closes what it
// surrounds. Put it over the dimmer (anchors.fill), under the sheet. It takes no keyboard focus: Tab
// stays on the sheet's own controls, and Escape or the sheet's own button closes it from the keyboard.
PlainButton {
    focusPolicy: Qt.NoFocus
    text: qsTr("Close")
}
