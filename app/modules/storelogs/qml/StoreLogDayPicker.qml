pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// One choice of a store day in its sheet: the list's last day, the search's first or last day, or a new
// entry's day (StoreLogListViewController.DayPurpose), starting at the day chosen now.
KVDatePicker {
    id: root

    required property StoreLogListViewController controller
    required property SheetPopup sheet
    required property int purpose

    objectName: "storeLogsDatePicker"
    isPad: root.controller.isPad
    Component.onCompleted: {
        root.date = root.controller.pickerDate(root.purpose)
        root.todayDate = root.controller.pickerToday(root.purpose)
    }
    onDismissRequested: root.sheet.close()
    onDateWritten: date => root.controller.pickDay(root.purpose, date)
}
