pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// An entry of a menu. A menu item has no press action of its own on this Qt: the handler gives it
// one, triggering the entry (and closing the menu) as a tap does.
MenuItem {
    id: root

    Accessible.name: root.text
    TapGuard.enabled: true
    Accessible.onPressAction: {
        if (root.enabled)
            root.triggered()
    }
}
