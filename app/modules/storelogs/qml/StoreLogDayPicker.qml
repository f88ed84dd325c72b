pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One choice of a store day in its sheet: the list's last day, the search's first or last day, or a new
// entry's day, starting at the day chosen now. The screen that opens it takes the day written.
KVDatePicker {
    id: root

    required property SheetPopup sheet
    // Read once when the sheet opens: the picker takes its first day only once.
    required property date firstDay
    required property date storeToday

    objectName: "storeLogsDatePicker"
    Component.onCompleted: {
        root.date = root.firstDay
        root.todayDate = root.storeToday
    }
    onDismissRequested: root.sheet.close()
}
