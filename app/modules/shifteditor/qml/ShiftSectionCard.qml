pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ShiftEditor

// The rows of one shift (employee, start, end, schedule, job, job location, note), its meal-and-break
// plan and its Delete button.
Column {
    id: root

    required property ShiftSection section

    // `rowItem`: the tapped row, which a tablet's wheel stands beside.
    signal wheelRequested(int row, Item rowItem)
    signal employeeRequested()
    signal noteRequested()
    signal deleteRequested()

    objectName: "shiftSection " + root.section.number

    ShiftFormRow {
        objectName: "shiftEmployeeRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "Employee")
        value: root.section.employeeName
        // Who works the shift stands out: 17 points medium over 16 regular.
        captionFont: Theme.font(Theme.head4, "medium")
        valueFont: Theme.font(Theme.body1, "regular")
        active: root.section.canChooseEmployee
        onTapped: root.employeeRequested()
    }
    ShiftFormRow {
        id: startRow

        objectName: "shiftStartRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "Start")
        value: root.section.startText
        onTapped: root.wheelRequested(ShiftSection.Start, startRow)
    }
    ShiftFormRow {
        id: endRow

        objectName: "shiftEndRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "End")
        value: root.section.endText
        onTapped: root.wheelRequested(ShiftSection.End, endRow)
    }
    ShiftFormRow {
        id: scheduleRow

        objectName: "shiftScheduleRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "Schedule")
        value: root.section.scheduleText
        onTapped: root.wheelRequested(ShiftSection.Schedule, scheduleRow)
    }
    ShiftFormRow {
        id: jobRow

        objectName: "shiftJobRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "Job")
        value: root.section.jobText
        onTapped: root.wheelRequested(ShiftSection.Job, jobRow)
    }
    ShiftFormRow {
        id: locationRow

        objectName: "shiftLocationRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "Job Location")
        value: root.section.locationText
        onTapped: root.wheelRequested(ShiftSection.Location, locationRow)
    }
    ShiftFormRow {
        objectName: "shiftNoteRow " + root.section.number
        width: parent.width
        caption: qsTranslate("Localizable", "Shift Note")
        value: root.section.noteText
        valueLines: 3
        showsMore: true
        onTapped: root.noteRequested()
    }
    // A shift with a meal-and-break list (even an empty one) shows its lines and a thin line under them.
    Rectangle {
        objectName: "shiftMealBreakPlan " + root.section.number
        visible: root.section.hasMealBreakPlan
        width: parent.width
        height: visible ? plan.implicitHeight + 10 : 0
        color: "white"

        Text {
            id: plan

            objectName: "shiftMealBreakText"
            x: 15
            y: 5
            width: parent.width - 20
            textFormat: Text.PlainText
            text: root.section.mealBreakText
            font: Theme.font(Theme.body2, "regular")
            color: "black"
            wrapMode: Text.Wrap
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
    Rectangle {
        objectName: "shiftDeleteButton " + root.section.number
        width: parent.width
        height: 48
        color: deleteButton.down ? Theme.selectedRowColor : "white"

        // A real button: a tap, Space, Return and a screen reader's press ask to delete the shift.
        PlainButton {
            id: deleteButton

            anchors.fill: parent
            text: qsTranslate("Localizable", "Delete")
            onClicked: root.deleteRequested()

            // The trash picture and the word, at the left, 15 points in.
            Row {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Image {
                    objectName: "shiftDeleteIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    sourceSize.width: 32
                    sourceSize.height: 32
                    source: "icons/ios7-icon-trash-green.svg"
                }
                Text {
                    objectName: "shiftDeleteTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: deleteButton.text
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.redTextColor
                }
            }
        }
    }
    Rectangle {
        width: parent.width
        height: 2
        color: Theme.lightGrayBackgroundColor
    }
}
