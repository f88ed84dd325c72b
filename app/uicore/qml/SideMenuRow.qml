pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One module row of the side menu: the selection bar, the icon in the 58-point rail, the title.
Item {
    id: root

    required property int index
    required property int moduleId
    required property string title
    required property url icon
    required property bool selected
    required property bool showsSeparator
    required property real rowHeight
    required property int badgeValue

    signal tapped()

    objectName: "sideMenuRow_" + moduleId
    height: rowHeight
    Accessible.role: Accessible.MenuItem
    Accessible.name: title
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        color: root.selected || tap.pressed ? "#F4F4F4" : "#FFFFFF"
    }

    // Selection bar.
    Rectangle {
        width: 4
        height: parent.height
        color: root.selected ? "#0CA2D0" : "#FFFFFF"
    }

    ThemeIcon {
        x: 17
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        source: root.icon
        visible: String(root.icon) !== ""
    }

    Text {
        x: 58
        width: parent.width - x - (badge.visible ? badge.width + 24 : 16)
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        font: Theme.font(Theme.body1, root.selected ? "bold" : "regular")
        color: "#4A5456"
    }

    Rectangle {
        id: badge

        visible: root.badgeValue !== 0
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 22
        width: Math.max(22, badgeText.implicitWidth + 12)
        radius: 11
        color: Theme.redBackgroundColor

        Text {
            id: badgeText

            anchors.centerIn: parent
            text: root.badgeValue
            color: "white"
            font: Theme.font(Theme.body3, "semibold")
        }
    }

    Rectangle {
        visible: root.showsSeparator
        x: 58
        width: parent.width - x
        anchors.bottom: parent.bottom
        height: 1
        color: "#CCCCCC"
    }

    // An item, not a tap handler: Qt hands a press on to the handlers of items beneath even after an item
    // above took it, so a handler here would also answer taps on the front lying over the menu.
    MouseArea {
        id: tap

        anchors.fill: parent
        onClicked: root.tapped()
    }
}
