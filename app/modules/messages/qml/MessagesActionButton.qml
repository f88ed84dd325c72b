pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the message toolbars.
Item {
    id: root

    property string title
    property color tint: Theme.blueTextColor

    signal tapped()

    implicitWidth: Math.max(64, label.implicitWidth + 22)
    implicitHeight: 40
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: tap.pressed ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
    }
    Text {
        id: label

        anchors.centerIn: parent
        text: root.title
        color: root.tint
        font: Theme.font(Theme.body2, "semibold")
    }
    TapHandler {
        id: tap

        onTapped: root.tapped()
    }
}
