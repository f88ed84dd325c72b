pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The call to action at the foot of a trade screen: the whole width, in the primary colour of the
// kit's high-emphasis buttons; dimmed and untappable while disabled.
Rectangle {
    id: root

    property string text

    signal clicked()

    implicitHeight: 48
    radius: height / 2
    color: Theme.sysColorPrimary
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.onPressAction: root.clicked()

    Text {
        anchors.centerIn: parent
        text: root.text
        color: Theme.sysColorOnPrimary
        font: Theme.font(Theme.body1, "medium")
    }
    TapHandler {
        enabled: root.enabled
        onTapped: root.clicked()
    }
}
