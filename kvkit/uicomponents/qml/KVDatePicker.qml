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

        Item {
            id: todayButton

            objectName: "datePickerTodayButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: todayLabel.implicitWidth + 16
            height: todayLabel.implicitHeight + 16
            Accessible.role: Accessible.Button
            Accessible.name: todayLabel.text

            Text {
                id: todayLabel

                anchors.centerIn: parent
                text: qsTranslate("Localizable", "TodayKey")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.brandColor
            }
            TapHandler {
                onTapped: picker.today()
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

                component MonthStep: Item {
                    id: step

                    property string symbol

                    signal tapped()

                    width: 44
                    height: 44
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.Button

                    ThemeIcon {
                        anchors.centerIn: parent
                        size: 20
                        source: Theme.tinted(Theme.symbol(step.symbol), Theme.brandColor)
                    }
                    TapHandler {
                        onTapped: step.tapped()
                    }
                }

                MonthStep {
                    objectName: "datePickerPreviousMonth"
                    anchors.right: next.left
                    symbol: "chevron.forward"
                    rotation: 180
                    Accessible.name: qsTranslate("Localizable", "Previous Month")
                    onTapped: picker.showPreviousMonth()
                }
                MonthStep {
                    id: next

                    objectName: "datePickerNextMonth"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    symbol: "chevron.forward"
                    Accessible.name: qsTranslate("Localizable", "Next Month")
                    onTapped: picker.showNextMonth()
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

                    delegate: Item {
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
                        Accessible.role: Accessible.Button
                        Accessible.name: inMonth ? String(dayNumber) : ""
                        Accessible.selected: isSelected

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
                        TapHandler {
                            enabled: cell.isEnabled
                            onTapped: picker.selectDay(cell.index)
                        }
                    }
                }
            }
        }
    }
}
