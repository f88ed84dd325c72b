pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A round icon button of the front's bar.
PlainButton {
    id: root

    property url image
    property string accessibleName

    signal tapped()

    width: 40
    height: 40
    text: root.accessibleName
    onClicked: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.down ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
    }
    ThemeIcon {
        anchors.centerIn: parent
        size: 22
        source: root.image
    }
}
