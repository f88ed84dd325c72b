pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The month grid of a DatePickerController on its own: the month's title with steps to the neighbouring
// months, the weekdays and the days. The date chooser sheet sets it under its bar; an input view shows it
// bare. A tapped day goes to the controller (selectDay), which reports it (daySelected).
Item {
    id: calendar

    required property DatePickerController controller

    objectName: "monthGridView"
    implicitWidth: 400
    implicitHeight: month.height + weekdays.height + grid.height + 8

    Item {
        id: month

        width: parent.width
        height: 44

        Text {
            objectName: "datePickerMonthTitle"
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            text: calendar.controller.monthTitle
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
            onClicked: calendar.controller.showPreviousMonth()
        }
        MonthStep {
            id: next

            objectName: "datePickerNextMonth"
            anchors.right: parent.right
            anchors.rightMargin: 8
            symbol: "chevron.forward"
            text: qsTranslate("Localizable", "Next Month")
            onClicked: calendar.controller.showNextMonth()
        }
    }

    Row {
        id: weekdays

        anchors.top: month.bottom
        x: 12
        Repeater {
            model: calendar.controller.weekdaySymbols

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
            model: calendar.controller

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
                text: String(cell.dayNumber) + " " + calendar.controller.monthTitle
                Accessible.selected: cell.isSelected
                onClicked: calendar.controller.selectDay(cell.index)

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
