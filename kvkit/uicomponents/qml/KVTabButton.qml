pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A tab of a tab bar. A page tab has no press action of its own on this Qt: the handler gives it one,
// choosing the tab as a tap does.
TabButton {
    id: root

    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text
    Accessible.onPressAction: if (root.TapGuard.reachable()) root._choose()
    Keys.onReturnPressed: root._choose()
    Keys.onEnterPressed: root._choose()

    function _choose() {
        if (!root.enabled)
            return
        root.checked = true
        root.clicked()
    }
}
