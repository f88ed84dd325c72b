pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// A date control's calendar: it opens on the control's day (today while it has none), and
// the day picked with Done is stored and saved.
KVDatePicker {
    id: root

    required property SheetPopup sheet
    required property TaskListTaskRowController editor
    required property string rowId
    required property int controlIndex

    objectName: "taskControlCalendar"
    isPad: root.editor.isPad
    // Taken once, as the calendar opens.
    Component.onCompleted: root.date = root.editor.controlDate(root.rowId, root.controlIndex)
    onDismissRequested: root.sheet.close()
    onDateWritten: picked => root.editor.pickDate(root.rowId, root.controlIndex, picked)
}
