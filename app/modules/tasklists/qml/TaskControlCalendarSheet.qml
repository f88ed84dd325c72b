pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// A date control's month calendar, in the row editor and the tablet's grid alike: the day picked with Done
// is stored and saved.
SheetPopup {
    id: root

    required property TaskListTaskRowController editor
    property string rowId: ""
    property int controlIndex: -1

    isPad: root.editor.isPad
    width: isPad ? 400 : (parent ? parent.width : 0)
    height: isPad ? 470 : (parent ? parent.height : 0)
    // Made afresh at each opening: the calendar takes its first day only once.
    onAboutToShow: calendarLoader.setSource("TaskControlCalendar.qml",
        {"sheet": root, "editor": root.editor, "rowId": root.rowId, "controlIndex": root.controlIndex})
    onClosed: calendarRelease.start()
    onDismissed: close()

    Loader {
        id: calendarLoader

        anchors.fill: parent
    }
    // Let go only once the handler that closed the calendar has returned.
    Timer {
        id: calendarRelease

        interval: 0
        onTriggered: calendarLoader.source = ""
    }
}
