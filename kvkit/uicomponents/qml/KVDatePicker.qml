pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The modal choice of one calendar day: "Select Date" with "Cancel" and "Done", a jump to today, and the
// month grid. It asks its presenter to close (dismissRequested) and hands the chosen day back only on
// "Done" (dateWritten). On a tablet (`isPad`) it pops up at a fixed 400 by 470 points.
Rectangle {
    id: root

    property alias date: picker.date
    property alias rangeStart: picker.rangeStart
    property alias rangeEnd: picker.rangeEnd
    property alias todayDate: picker.todayDate
    property bool isPad: false
    readonly property DatePickerController controller: picker

    signal dismissRequested()
    signal dateWritten(date date)

    objectName: "kvDatePicker"
    implicitWidth: 400
    implicitHeight: 470
    width: isPad ? 400 : implicitWidth
    height: isPad ? 470 : implicitHeight
    color: "white"
    clip: true

    DatePickerController {
        id: picker

        onDismissRequested: root.dismissRequested()
        onDateWritten: date => root.dateWritten(date)
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Select Date")
        trailingTitle: qsTranslate("Localizable", "Done")
        onLeadingTapped: picker.cancel()
        leadingName: "datePickerCancelButton"
        trailingName: "datePickerDoneButton"
        onTrailingTapped: picker.done()
    }

    Column {
        anchors.top: bar.bottom
        width: parent.width
        height: Math.min(implicitHeight, 400 + todayButton.height)

        PlainButton {
            id: todayButton

            objectName: "datePickerTodayButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: todayLabel.implicitWidth + 16
            height: todayLabel.implicitHeight + 16
            text: todayLabel.text
            onClicked: picker.today()

            Text {
                id: todayLabel

                anchors.centerIn: parent
                text: qsTranslate("Localizable", "TodayKey")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.brandColor
            }
        }

        MonthGridView {
            width: parent.width
            controller: picker
        }
    }
}
