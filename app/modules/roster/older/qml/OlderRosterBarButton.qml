pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A round icon button of the front's bar or the day header.
Item {
    id: root

    property url icon
    property string accessibleName
    property int iconSize: 22
    property color pressedColor: Qt.rgba(1, 1, 1, 0.2)

    signal tapped()

    width: 40
    height: 40
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.centerIn: parent
        width: 36
        height: 36
        radius: 18
        color: tap.pressed ? root.pressedColor : "transparent"
    }
    ThemeIcon {
        anchors.centerIn: parent
        size: root.iconSize
        source: root.icon
    }
    TapHandler {
        id: tap

        onTapped: root.tapped()
    }
}
