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

        Item {
            id: calendar

            width: parent.width
            height: month.height + weekdays.height + grid.height + 8

            Item {
                id: month

                width: parent.width
                height: 44

                Text {
                    objectName: "datePickerMonthTitle"
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: picker.monthTitle
                    font: Theme.font(Theme.head4, "semibold")
                    color: Theme.sysColorOnSurface
                }

                component MonthStep: PlainButton {
                    id: step

                    property string symbol

                    width: 44
                    height: 44
                    anchors.verticalCenter: parent.verticalCenter

                    ThemeIcon {
                        anchors.centerIn: parent
                        size: 20
                        source: Theme.tinted(Theme.symbol(step.symbol), Theme.brandColor)
                    }
                }

                MonthStep {
                    objectName: "datePickerPreviousMonth"
                    anchors.right: next.left
                    symbol: "chevron.forward"
                    rotation: 180
                    text: qsTranslate("Localizable", "Previous Month")
                    onClicked: picker.showPreviousMonth()
                }
                MonthStep {
                    id: next

                    objectName: "datePickerNextMonth"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    symbol: "chevron.forward"
                    text: qsTranslate("Localizable", "Next Month")
                    onClicked: picker.showNextMonth()
                }
            }

            Row {
                id: weekdays

                anchors.top: month.bottom
                x: 12
                Repeater {
                    model: picker.weekdaySymbols

                    delegate: Text {
                        required property string modelData

                        width: (calendar.width - 24) / 7
                        text: modelData
                        font: Theme.font(Theme.body4, "semibold")
                        color: Theme.sysColorOnSurfaceVariantLow
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }

            Grid {
                id: grid

                objectName: "datePickerGrid"
                anchors.top: weekdays.bottom
                anchors.topMargin: 6
                x: 12
                columns: 7

                Repeater {
                    model: picker

                    delegate: PlainButton {
                        id: cell

                        required property int index
                        required property int dayNumber
                        required property bool inMonth
                        required property bool isSelected
                        required property bool isToday
                        required property bool isEnabled

                        objectName: inMonth ? "datePickerDay_" + dayNumber : ""
                        width: (calendar.width - 24) / 7
                        height: Math.min(44, width)
                        // A day outside the month is an empty square, not a button.
                        enabled: cell.inMonth && cell.isEnabled
                        Accessible.ignored: !cell.inMonth
                        text: String(cell.dayNumber) + " " + picker.monthTitle
                        Accessible.selected: cell.isSelected
                        onClicked: picker.selectDay(cell.index)

                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) - 4
                            height: width
                            radius: width / 2
                            visible: cell.isSelected
                            color: Theme.brandColor
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: cell.inMonth
                            text: cell.dayNumber
                            font: Theme.font(Theme.body1, cell.isSelected || cell.isToday ? "semibold" : "regular")
                            color: cell.isSelected ? "white"
                                 : !cell.isEnabled ? Theme.disabledTextColor
                                 : cell.isToday ? Theme.brandColor : Theme.sysColorOnSurface
                        }
                    }
                }
            }
        }
    }
}
