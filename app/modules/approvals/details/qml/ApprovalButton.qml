pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The approve and deny buttons of the approval screens: brand-blue text in a brand-blue outline.
Rectangle {
    id: root

    property string title

    signal clicked()

    implicitWidth: 136
    implicitHeight: 32
    radius: 6
    color: tap.pressed ? Qt.rgba(0.05, 0.64, 0.82, 0.12) : "transparent"
    border.color: Theme.brandColor
    border.width: 1
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: root.title

    Text {
        anchors.centerIn: parent
        text: root.title
        color: Theme.brandColor
        font: Theme.font(14, "medium")
    }
    TapHandler {
        id: tap

        onTapped: root.clicked()
    }
}
