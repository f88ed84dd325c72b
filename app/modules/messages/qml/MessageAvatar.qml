pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A person's initials on a round badge, where the person's photo would be.
Rectangle {
    id: root

    property string initials

    width: 40
    height: width
    radius: width / 2
    color: Theme.lightBrandColor

    Text {
        anchors.centerIn: parent
        text: root.initials
        color: "white"
        font: Theme.font(Theme.body2, "semibold")
    }
}
