pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// A time control's wheel in five-minute steps, in the row editor and the tablet's grid alike: the time set
// is stored and saved with Done.
SheetPopup {
    id: root

    required property TaskListTaskRowController editor
    property string rowId: ""
    property int controlIndex: -1
    property string title: ""

    isPad: root.editor.isPad
    width: isPad ? 400 : (parent ? parent.width : 0)
    height: isPad ? 300 : (parent ? parent.height : 0)
    onAboutToShow: wheelModel.date = root.editor.controlTime(root.rowId, root.controlIndex)
    onDismissed: close()

    DateWheelModel {
        id: wheelModel

        mode: DateWheelModel.Time
        minuteInterval: 5
    }
    Rectangle {
        objectName: "taskControlTimeWheel"
        anchors.fill: parent
        color: "white"

        SheetNavigationBar {
            id: wheelBar

            width: parent.width
            title: root.title
            trailingTitle: qsTranslate("Localizable", "Done")
            leadingName: "taskControlTimeWheelCancel"
            trailingName: "taskControlTimeWheelDone"
            onLeadingTapped: root.close()
            onTrailingTapped: {
                const picked = wheelModel.date
                const rowId = root.rowId
                const index = root.controlIndex
                root.close()
                root.editor.pickTime(rowId, index, picked)
            }
        }
        DateWheelView {
            anchors.top: wheelBar.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 320)
            model: wheelModel
        }
    }
}
