pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The plain button of the screens: a Basic button that a screen reader's press and the Return key
// activate as a tap does (this Qt emits no clicked() for either).
Button {
    id: root

    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text
    // Starts a write or moves the screen: one tap, and none while it settles.
    TapGuard.enabled: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // Found by the accessibility bridge by name; a Press handler would list the action twice.
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }
}
