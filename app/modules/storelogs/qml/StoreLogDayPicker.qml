pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// One choice of a store day in its sheet: the list's last day (purpose 0) or the search's first (1) or
// last (2) day, starting at the day chosen now.
KVDatePicker {
    id: root

    required property StoreLogsViewController controller
    required property SheetPopup sheet
    required property int purpose

    objectName: "storeLogsDatePicker"
    isPad: root.controller.isPad
    Component.onCompleted: {
        root.date = root.purpose === 1 ? root.controller.searchStartDate()
            : root.purpose === 2 ? root.controller.searchEndDate() : root.controller.requestDayDate()
        root.todayDate = root.controller.pickerTodayDate(root.purpose)
    }
    onDismissRequested: root.sheet.close()
    onDateWritten: date => root.controller.pickDay(root.purpose, date)
}
