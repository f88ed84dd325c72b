pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the message toolbars; a kit button, so a keyboard and a screen reader press it too.
PlainButton {
    id: root

    property string title
    property color tint: Theme.blueTextColor

    signal tapped()

    implicitWidth: Math.max(64, label.implicitWidth + 22)
    implicitHeight: 40
    opacity: enabled ? 1 : 0.4
    text: root.title
    onClicked: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.down ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
    }
    Text {
        id: label

        anchors.centerIn: parent
        text: root.title
        color: root.tint
        font: Theme.font(Theme.body2, "semibold")
    }
}
