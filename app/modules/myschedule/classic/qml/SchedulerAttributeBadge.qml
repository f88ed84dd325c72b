pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The 16-point attribute badge: a coloured square with the attribute's letter.
Rectangle {
    id: root

    property string letter
    property color fill

    objectName: "schedulerAttribute" + root.letter
    width: 16
    height: 16
    color: root.fill

    Text {
        anchors.centerIn: parent
        text: root.letter
        color: Theme.darkTextColor
        font: Theme.font(Theme.body4, "regular")
    }
}
