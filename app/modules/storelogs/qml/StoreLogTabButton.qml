pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A journal's tab: its title with the unread badge just after it ("99+" above 99, none at 0).
PlainButton {
    id: root

    required property string title
    required property string badge
    required property bool selected

    signal tapped

    height: 32
    text: root.badge.length > 0 ? root.title + ", " + root.badge : root.title
    Accessible.selected: root.selected
    onClicked: root.tapped()

    background: Rectangle {
        radius: 6
        color: root.selected ? Theme.kvBlueBrandColor : "white"
        border.color: Theme.kvBlueBrandColor
        border.width: 1
    }

    Row {
        anchors.centerIn: parent
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Theme.font(Theme.body2, "medium")
            color: root.selected ? "white" : Theme.kvBlueBrandColor
        }
        Rectangle {
            objectName: root.objectName + "Badge"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.badge.length > 0
            width: Math.max(height, badgeText.implicitWidth + 10)
            height: 20
            radius: 10
            color: Theme.redBackgroundColor

            Text {
                id: badgeText

                anchors.centerIn: parent
                text: root.badge
                font: Theme.font(Theme.body3, "semibold")
                color: "white"
            }
        }
    }
}
