pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The choice of the business day whose task lists are shown: today or a day of the year before. The screen
// that opens it takes the day written.
KVDatePicker {
    id: root

    required property SheetPopup sheet
    // Read once when the sheet opens: the picker takes its first day only once.
    required property date firstDay

    objectName: "taskListsDatePicker"
    Component.onCompleted: root.date = root.firstDay
    onDismissRequested: root.sheet.close()
}
