pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A list of titles to pick one from, shown by the screen that offers the choice (a create menu, the
// reply menu) and sized by it. A tap tells the controller the row; a list of one entry picks it by itself
// once on screen. The presenter closes the menu from its block.
Item {
    id: root

    required property PopoverMenuController controller

    objectName: "popoverMenu"
    implicitWidth: 320
    implicitHeight: menu.count * 44
    ViewLifecycle.controller: root.controller

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    ListView {
        id: menu

        objectName: "popoverMenuList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.controller.menuItems

        delegate: KVRowButton {
            id: row

            required property string modelData
            required property int index

            objectName: "popoverMenuRow_" + row.index
            width: menu.width
            height: 44
            color: "white"
            pressedColor: "#EEF1F4"
            text: row.modelData
            onClicked: root.controller.select(row.index)

            Text {
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.darkTextColor
                font: Theme.font(Theme.body1, "regular")
            }
            Rectangle {
                x: 16
                width: parent.width - 16
                height: SharedCells.separatorSize(Screen.devicePixelRatio)
                anchors.bottom: parent.bottom
                visible: row.index < menu.count - 1
                color: Theme.outlineVariant
            }
        }
    }
}
