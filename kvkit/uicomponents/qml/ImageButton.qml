pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// An icon-only button: the named kit image, drawn as it is. Its `text` is not drawn: it is what a
// screen reader says, so give it one.
T.Button {
    id: root

    property string imageName
    property real iconSize: 24

    implicitWidth: contentItem.implicitWidth
    implicitHeight: contentItem.implicitHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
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

    contentItem: ThemeIcon {
        source: Theme.image(root.imageName)
        size: root.iconSize
    }
    background: null
}
