pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A form row with its title and a coloured status badge; it takes no touches.
Rectangle {
    id: root

    required property formRow row

    objectName: "formRow_" + root.row.key
    implicitHeight: 45
    height: implicitHeight
    color: "white"

    FormRowTitle {
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - badge.width - 40
        title: root.row.title
    }
    Rectangle {
        id: badge

        objectName: "formStatus_" + root.row.key
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 20
        height: 26
        radius: 13
        color: root.row.accent.length > 0 ? root.row.accent : Theme.lightBrandColor

        Text {
            id: label

            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: root.row.value
            font: Theme.font(Theme.body3, "semibold")
            color: "white"
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 15
        width: parent.width - 15
    }
}
