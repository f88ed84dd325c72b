pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The call to action at the foot of a trade screen: the whole width, in the primary colour of the
// kit's high-emphasis buttons; dimmed and untappable while disabled. A kit button, so a keyboard and a
// screen reader press it too.
PlainButton {
    id: root

    implicitHeight: 48
    opacity: enabled ? 1 : 0.4

    background: Rectangle {
        radius: height / 2
        color: Theme.sysColorPrimary
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.sysColorOnSurface
    }
    contentItem: Text {
        text: root.text
        color: Theme.sysColorOnPrimary
        font: Theme.font(Theme.body1, "medium")
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
