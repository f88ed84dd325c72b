pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// The choice of the business day whose task lists are shown: today or a day of the year before.
KVDatePicker {
    id: root

    required property TaskListsViewController controller
    required property SheetPopup sheet

    objectName: "taskListsDatePicker"
    isPad: root.controller.isPad
    rangeStart: root.controller.pickerEarliest()
    rangeEnd: root.controller.pickerLatest()
    Component.onCompleted: root.date = root.controller.pickerDate()
    onDismissRequested: root.sheet.close()
    onDateWritten: date => root.controller.pickDay(date)
}
