pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// An icon button with a small red dot in its top-right corner, for a state the user should notice (a filter
// that is set). A new button shows the dot. Its `text` is not drawn: it is what a screen reader says, and
// `badgedName`, when given, is said instead while the dot shows.
T.Button {
    id: root

    property string imageName
    // The icon's ink; none draws the image as it is.
    property color iconColor: "transparent"
    property bool isBadgeShowed: true
    property string badgedName

    implicitWidth: 24
    implicitHeight: 24
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.isBadgeShowed && root.badgedName.length > 0 ? root.badgedName : root.text
    // Opens a sheet: one tap, and none while it settles.
    TapGuard.enabled: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name.
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }

    contentItem: ThemeIcon {
        size: Math.min(root.width, root.height)
        opacity: root.down ? 0.5 : 1
        source: root.iconColor.a > 0 ? Theme.tinted(Theme.image(root.imageName), root.iconColor)
                                     : Theme.image(root.imageName)
    }
    background: Rectangle {
        x: -4
        y: -4
        width: root.width + 8
        height: root.height + 8
        radius: 6
        color: "transparent"
        border.width: root.visualFocus ? 1 : 0
        border.color: Theme.sysColorPrimary
    }

    Rectangle {
        objectName: "badgeDot"
        z: 1
        visible: root.isBadgeShowed
        x: root.width - width - 2
        y: 2
        width: 4
        height: 4
        radius: 2
        color: Theme.redBackgroundColor
    }
}
