pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the front's bar ("Edit", "Done").
Item {
    id: root

    property string text

    signal tapped()

    implicitWidth: label.implicitWidth + 24
    width: implicitWidth
    height: 40
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: tap.pressed ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
    }
    Text {
        id: label

        anchors.centerIn: parent
        text: root.text
        font: Theme.font(Theme.body1, "medium")
        color: "white"
    }
    TapHandler {
        id: tap

        enabled: root.enabled
        onTapped: root.tapped()
    }
}
