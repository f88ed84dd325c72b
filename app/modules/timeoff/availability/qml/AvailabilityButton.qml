pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A rounded text button of the availability screens, outlined in the brand colour or filled with it: a
// kit button, so Tab, Return, Space and a screen reader's press reach it.
PlainButton {
    id: root

    property bool filled: false

    signal tapped()

    implicitWidth: implicitContentWidth + 32
    implicitHeight: 40
    opacity: enabled ? 1 : 0.4
    onClicked: root.tapped()

    background: Rectangle {
        radius: 8
        color: root.filled ? (root.down ? Qt.darker(Theme.brandColor, 1.2) : Theme.brandColor)
                           : (root.down ? Theme.selectedRowColor : "white")
        border.color: root.visualFocus ? Theme.darkTextColor : Theme.brandColor
        border.width: root.visualFocus ? 2 : 1
    }
    contentItem: Text {
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.font(Theme.body1, "medium")
        color: root.filled ? "white" : Theme.brandColor
    }
}
