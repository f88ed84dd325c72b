pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A round icon button of the front's bar or the day header.
PlainButton {
    id: root

    property url image
    property string accessibleName
    property int iconSize: 22
    property color pressedColor: Qt.rgba(1, 1, 1, 0.2)

    signal tapped()

    width: 40
    height: 40
    text: root.accessibleName
    onClicked: root.tapped()

    Rectangle {
        anchors.centerIn: parent
        width: 36
        height: 36
        radius: 18
        color: root.down ? root.pressedColor : "transparent"
    }
    ThemeIcon {
        anchors.centerIn: parent
        size: root.iconSize
        source: root.image
    }
}
