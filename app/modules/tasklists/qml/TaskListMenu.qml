pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The open list's more menu: its comments, or nothing.
SheetPopup {
    id: root

    required property TaskListDetailController detail

    isPad: root.detail.isPad
    visible: root.detail.listMenuOpen
    height: menuColumn.implicitHeight
    width: !parent ? 0 : root.isPad ? 320 : parent.width
    y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
    onDismissed: root.detail.closeListMenu()

    Column {
        id: menuColumn

        width: parent.width

        Repeater {
            model: [["taskListMenuComment", qsTranslate("Localizable", "Comment")],
                ["taskListMenuCancel", qsTranslate("Localizable", "Cancel")]]

            KVRowButton {
                id: choice

                required property var modelData
                required property int index

                objectName: choice.modelData[0]
                width: menuColumn.width
                height: 52
                color: "white"
                text: choice.modelData[1]
                onClicked: {
                    if (choice.index === 0)
                        root.detail.openListComments()
                    else
                        root.detail.closeListMenu()
                }

                Text {
                    anchors.centerIn: parent
                    text: choice.modelData[1]
                    font: Theme.font(Theme.body1, choice.index === 1 ? "bold" : "regular")
                    color: Theme.kvBlueBrandColor
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }
}
