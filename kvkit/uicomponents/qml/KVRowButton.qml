pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A tappable row or card of a list: whatever it shows is its content, its name is what a screen
// reader says (by default its `text`). A real control, so Tab reaches it and Return, Space and a
// screen reader's press open it as a tap does.
T.ItemDelegate {
    id: root

    property color color: "transparent"
    property color pressedColor: Theme.selectedRowColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: false
    Accessible.role: Accessible.ListItem
    Accessible.name: root.text
    // Opens what it shows: one tap, and none while it settles.
    TapGuard.enabled: true
    // A list item has no press action of its own on this Qt: the handler adds it.
    Accessible.onPressAction: {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        color: root.down ? root.pressedColor : root.color
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.brandColor
    }
}
