pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A short list of choices dropped from the control that opened it, drawn as the app's cards are: a white
// card with rounded corners and a light outline. Its entries are KVMenuItems.
Menu {
    id: root

    topPadding: 6
    bottomPadding: 6

    background: Rectangle {
        objectName: "kvMenuCard"
        implicitWidth: 220
        radius: Theme.containerRadius
        color: "white"
        border.width: 1
        border.color: Theme.outlineVariantLight
        antialiasing: true
    }
}
