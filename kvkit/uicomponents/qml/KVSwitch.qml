pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A switch whose every way of turning it (a tap, Space, a screen reader's toggle or press) emits
// toggled(): this Qt only flips `checked` for the screen reader, so a setting bound to toggled() would
// stay as it was while the switch reads otherwise.
Switch {
    id: root

    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text
    Accessible.onToggleAction: if (root.TapGuard.reachable()) root._turn()
    Accessible.onPressAction: if (root.TapGuard.reachable()) root._turn()
    Keys.onReturnPressed: root._turn()
    Keys.onEnterPressed: root._turn()

    function _turn() {
        if (!root.enabled)
            return
        root.toggle()
        root.toggled()
    }
}
