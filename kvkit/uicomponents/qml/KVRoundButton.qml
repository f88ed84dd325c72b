pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The round floating button of a list ("+"): a Basic round button that a screen reader's press and the
// Return key activate as a tap does (this Qt emits no clicked() for either). Its symbol says nothing: set
// `Accessible.name` to what it does.
RoundButton {
    id: root

    focusPolicy: Qt.StrongFocus
    // Opens a form: one tap, and none while it settles.
    TapGuard.enabled: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // Found by the accessibility bridge by name; a Press handler would list the action twice.
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }
}
