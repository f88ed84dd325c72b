pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// A task row's more menu: its follow-up (raised here when it has none), its comments and photos, or nothing.
SheetPopup {
    id: root

    required property TaskListTaskRowController editor

    isPad: root.editor.isPad
    visible: root.editor.rowMenuRowId !== ""
    height: menuColumn.implicitHeight
    width: !parent ? 0 : root.isPad ? 320 : parent.width
    y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
    onDismissed: root.editor.closeRowMenu()

    Column {
        id: menuColumn

        width: parent.width

        Repeater {
            model: [["taskRowMenuFollowUp", qsTranslate("Localizable", "Follow Up")],
                ["taskRowMenuItems", qsTranslate("Localizable", "Comments & Photos")],
                ["taskRowMenuCancel", qsTranslate("Localizable", "Cancel")]]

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
                        root.editor.chooseRowMenu(TaskListTaskRowController.FollowUp)
                    else if (choice.index === 1)
                        root.editor.chooseRowMenu(TaskListTaskRowController.TaskItems)
                    else
                        root.editor.closeRowMenu()
                }

                Text {
                    anchors.centerIn: parent
                    text: choice.modelData[1]
                    font: Theme.font(Theme.body1, choice.index === 2 ? "bold" : "regular")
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
