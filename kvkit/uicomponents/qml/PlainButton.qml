pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A button that draws only what it holds (a link's text, an icon, a chip): its children are its look,
// its `text` is what a screen reader says. A real button, so Tab reaches it and Return, Space and a
// screen reader's press activate it as a tap does; use it in place of an item with a TapHandler.
T.AbstractButton {
    id: root

    // As large as what it holds: its content item, else the size it is given.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: false
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    // Starts a write or moves the screen: one tap, and none while it settles.
    TapGuard.enabled: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name (a Press
    // handler would list the action twice).
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }
    // The same for a button that reads as a radio button or a check box (a choice row).
    function accessibleToggleAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }

    background: Rectangle {
        color: "transparent"
        radius: 4
        visible: root.visualFocus
        border.width: 2
        border.color: Theme.brandColor
    }
}
