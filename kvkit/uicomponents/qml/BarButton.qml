pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A text button of a brand-coloured bar (a sheet's Cancel and Done, a screen's toolbar actions): white
// text, a soft pill while pressed or focused. A real button, so a keyboard and a screen reader reach it.
T.AbstractButton {
    id: root

    property color textColor: "white"
    property bool emphasized: true

    implicitWidth: implicitContentWidth + 32
    implicitHeight: 52
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.5
    font: Theme.font(Theme.body1, root.emphasized ? "semibold" : "regular")
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    // Starts a write or moves the screen: one tap, and none while it settles.
    TapGuard.enabled: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name.
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }

    background: Rectangle {
        x: 4
        y: (root.height - height) / 2
        width: root.width - 8
        height: Math.min(36, root.height)
        radius: height / 2
        color: root.down ? Qt.rgba(1, 1, 1, 0.18) : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Qt.rgba(1, 1, 1, 0.7)
    }
    contentItem: Text {
        text: root.text
        font: root.font
        color: root.textColor
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
