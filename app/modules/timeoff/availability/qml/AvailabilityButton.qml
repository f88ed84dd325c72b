pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A rounded text button of the availability screens, outlined in the brand colour or filled with it.
Rectangle {
    id: root

    property string text
    property bool filled: false

    signal tapped()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: 40
    radius: 8
    opacity: enabled ? 1 : 0.4
    color: root.filled ? (tap.pressed ? Qt.darker(Theme.brandColor, 1.2) : Theme.brandColor)
                       : (tap.pressed ? Theme.selectedRowColor : "white")
    border.color: Theme.brandColor
    border.width: 1
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.onPressAction: root.tapped()

    Text {
        id: label

        anchors.centerIn: parent
        text: root.text
        font: Theme.font(Theme.body1, "medium")
        color: root.filled ? "white" : Theme.brandColor
    }
    TapHandler {
        id: tap

        enabled: root.enabled
        onTapped: root.tapped()
    }
}
