pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A red count badge: a circle up to 99, a capsule above; hidden below 1.
Rectangle {
    id: root

    property alias value: style.value

    readonly property real _frameWidth: label.implicitWidth + 2 * style.padding
    readonly property real _frameHeight: label.implicitHeight + 2 * style.padding

    objectName: "badgeView"
    visible: style.shown
    // A circle fits the smaller side of the padded count.
    implicitWidth: style.isCircle ? Math.min(_frameWidth, _frameHeight) : _frameWidth
    implicitHeight: style.isCircle ? implicitWidth : _frameHeight
    radius: height / 2
    color: Theme.redBackgroundColor
    antialiasing: true

    BadgeStyle {
        id: style
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: style.text
        font: Theme.font(Theme.body3, "semibold")
        color: "white"
    }
}
