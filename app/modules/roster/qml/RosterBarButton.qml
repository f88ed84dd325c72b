pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A round icon button of the front's bar.
Item {
    id: root

    property url icon
    property string accessibleName

    signal tapped()

    width: 40
    height: 40
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: tap.pressed ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
    }
    ThemeIcon {
        anchors.centerIn: parent
        size: 22
        source: root.icon
    }
    TapHandler {
        id: tap

        onTapped: root.tapped()
    }
}
