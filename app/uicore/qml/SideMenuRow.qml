pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One module row of the side menu: the selection bar, the icon in the 58-point rail, the title. A kit
// row, so Tab reaches it and Return, Space and a screen reader's press open the module as a tap does.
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

    // The row's control fills it: the model's roles stay the row's own properties (a button has an
    // icon of its own).
    KVRowButton {
        objectName: "sideMenuRowButton_" + root.moduleId
        anchors.fill: parent
        // The badge's count is read with the title.
        text: root.badgeValue !== 0 ? qsTr("%1, %2").arg(root.title).arg(root.badgeValue) : root.title
        color: root.selected ? "#F4F4F4" : "#FFFFFF"
        pressedColor: "#F4F4F4"
        Accessible.selected: root.selected
        onClicked: root.tapped()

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

        KVSeparator {
            objectName: "sideMenuRowSeparator"
            visible: root.showsSeparator
            x: 58
            width: parent.width - x
            anchors.bottom: parent.bottom
            color: "#CCCCCC"
        }
    }
}
