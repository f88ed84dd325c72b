pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One tag: its text in its colours on a capsule, never wrapped or cut.
Rectangle {
    id: root

    required property tag tag

    objectName: "tagView"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: tag.backgroundColor
    antialiasing: true
    Accessible.role: Accessible.StaticText
    Accessible.name: tag.name

    Text {
        id: label

        anchors.centerIn: parent
        text: root.tag.name
        font: Theme.font(Theme.body3, "regular")
        color: root.tag.foregroundColor
    }
}
