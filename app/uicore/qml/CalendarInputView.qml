pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// An input control's month calendar: the kit's month grid, bare, for the control to slide up or show in
// its popover (the control's toolbar answers for it). It opens on `initialDate`, today when unset, and
// offers the days from `earliestDate` to `latestDate` (either end open when unset). A day the user taps
// goes to the screen's `calendarDelegate` when it gives one (its daySelected(date)); otherwise the view
// keeps it as `selectedDate`. On a tablet the grid stands 320 points wide in the middle.
Item {
    id: root

    property bool isPad: false
    property date initialDate
    property date earliestDate
    property date latestDate
    // An object with a daySelected(date) function, or none.
    property var calendarDelegate: null
    property date selectedDate
    readonly property var selectedDateComponents: isNaN(root.selectedDate.getTime()) ? null : {
        "year": root.selectedDate.getFullYear(),
        "month": root.selectedDate.getMonth() + 1,
        "day": root.selectedDate.getDate()
    }
    readonly property DatePickerController controller: picker
    property bool settingDay: false

    // Shows and marks a day without taking it as tapped.
    function selectDate(day: date) {
        root.settingDay = true
        picker.selectDate(day)
        root.settingDay = false
    }

    objectName: "calendarInputView"
    implicitWidth: root.isPad ? 320 : 390
    implicitHeight: root.isPad ? 309 : 420
    clip: true

    DatePickerController {
        id: picker

        rangeStart: root.earliestDate
        rangeEnd: root.latestDate
        onDaySelected: day => {
            if (root.settingDay)
                return
            if (root.calendarDelegate)
                root.calendarDelegate.daySelected(day)
            else
                root.selectedDate = day
        }
    }

    Component.onCompleted: {
        if (!isNaN(root.initialDate.getTime()))
            root.selectDate(root.initialDate)
    }

    MonthGridView {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.isPad ? 320 : parent.width
        controller: picker
    }
}
