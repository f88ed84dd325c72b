pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.ToDos

// The recurrence editor: the kind, how often, on which days, and when the series ends; Done hands the
// rule to the form, Remove All takes the recurrence away, Back leaves the form's rule as it was.
Rectangle {
    id: root

    required property ToDoRecurrenceViewController controller

    objectName: "toDoRecurrenceEditor"
    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
    }

    ToDoPageBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Repeat")
        backName: "toDoRecurrenceBack"
        actionText: qsTranslate("Localizable", "Done")
        actionName: "toDoRecurrenceDone"
        onBack: root.controller.close()
        onAction: root.controller.confirm()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: rows.height + 24

        Column {
            id: rows

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            Text {
                objectName: "toDoRecurrenceSummary"
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.controller.summaryText
                font: Theme.font(Theme.body2, "medium")
                color: Theme.kvBlueBrandColor
            }

            Row {
                visible: (root.controller.rowMask & (1 << 0)) !== 0
                spacing: 4
                Repeater {
                    model: [qsTranslate("Localizable", "Daily"), qsTranslate("Localizable", "Weekly"),
                        qsTranslate("Localizable", "Monthly"), qsTranslate("Localizable", "Yearly")]
                    delegate: Button {
                        required property string modelData
                        required property int index

                        objectName: "toDoRecurrenceKind " + index
                        text: modelData
                        highlighted: root.controller.kind === index
                        onClicked: root.controller.setKind(index)
                    }
                }
            }

            Row {
                visible: (root.controller.rowMask & (1 << 1)) !== 0
                spacing: 8
                Text {
                    objectName: "toDoRecurrenceIntervalText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.intervalText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                KVSpinBox {
                    objectName: "toDoRecurrenceInterval"
                    from: 1
                    to: root.controller.intervalChoices
                    value: root.controller.interval
                    label: root.controller.intervalText
                    onValueModified: root.controller.setInterval(value)
                }
            }

            Row {
                visible: (root.controller.rowMask & (1 << 2)) !== 0
                spacing: 4
                Text {
                    objectName: "toDoRecurrenceRepeatTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.kind === 0 ? qsTranslate("Localizable", "Repeat")
                                                     : qsTranslate("Localizable", "RepeatBy")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.lightTextColor
                }
                KVButton {
                    objectName: "toDoRecurrenceByDay"
                    text: root.controller.kind === 0 ? qsTranslate("Localizable", "EveryXDays")
                                                               : qsTranslate("Localizable", "DayOfMonth")
                    highlighted: !root.controller.byWeek
                    onClicked: root.controller.setByWeek(false)
                }
                KVButton {
                    objectName: "toDoRecurrenceByWeek"
                    text: root.controller.kind === 0 ? qsTranslate("Localizable", "EveryWeekday")
                                                               : qsTranslate("Localizable", "DayOfWeek")
                    highlighted: root.controller.byWeek
                    onClicked: root.controller.setByWeek(true)
                }
            }

            Row {
                visible: (root.controller.rowMask & (1 << 3)) !== 0
                spacing: 2
                Repeater {
                    model: ["S", "M", "T", "W", "T", "F", "S"]
                    delegate: Button {
                        required property string modelData
                        required property int index

                        objectName: "toDoRecurrenceWeekday " + (index + 1)
                        width: 40
                        text: modelData
                        highlighted: (root.controller.dayMask & (1 << (index + 1))) !== 0
                        onClicked: root.controller.toggleWeekday(index + 1)
                    }
                }
            }

            Column {
                visible: (root.controller.rowMask & (1 << 4)) !== 0
                spacing: 6
                Text {
                    objectName: "toDoRecurrenceValue"
                    text: root.controller.valueText
                    font: Theme.font(Theme.body2, "medium")
                    // Every weekday is no choice of a number: the text reads greyed.
                    color: root.controller.kind === 0 && root.controller.byWeek ? Theme.disabledTextColor
                                                                                 : Theme.darkTextColor
                }
                Row {
                    spacing: 6
                    // Daily every n days: the number of days.
                    KVSpinBox {
                        objectName: "toDoRecurrenceDays"
                        visible: root.controller.kind === 0 && !root.controller.byWeek
                        label: root.controller.valueText
                        from: 1
                        to: 99
                        value: root.controller.interval
                        onValueModified: root.controller.setInterval(value)
                    }
                    // Monthly and yearly by week: the week of the month ("last" for the fifth) and the weekday;
                    // by day the day of the month; yearly the month too. Each choice reads its name.
                    KVComboBox {
                        objectName: "toDoRecurrenceWeek"
                        visible: root.controller.kind >= 2 && root.controller.byWeek
                        model: root.controller.weekNames
                        currentIndex: root.controller.week - 1
                        Accessible.name: qsTranslate("Localizable", "Week")
                        onActivated: index => root.controller.setWeek(index + 1)
                    }
                    KVComboBox {
                        objectName: "toDoRecurrenceDay"
                        visible: root.controller.kind >= 2
                        model: root.controller.byWeek ? root.controller.weekdayNames : root.controller.monthDayNames
                        currentIndex: root.controller.day - 1
                        Accessible.name: qsTranslate("Localizable", "Day")
                        onActivated: index => root.controller.setMonthDay(index + 1)
                    }
                    KVComboBox {
                        objectName: "toDoRecurrenceMonth"
                        visible: root.controller.kind === 3
                        model: root.controller.monthNames
                        currentIndex: root.controller.month
                        Accessible.name: qsTranslate("Localizable", "Month")
                        onActivated: index => root.controller.setMonth(index)
                    }
                }
            }

            Row {
                visible: (root.controller.rowMask & (1 << 5)) !== 0
                spacing: 4
                KVButton {
                    objectName: "toDoRecurrenceEndAfter"
                    text: qsTranslate("Localizable", "After")
                    highlighted: !root.controller.endsOnDate
                    onClicked: root.controller.setEndsOnDate(false)
                }
                KVButton {
                    objectName: "toDoRecurrenceEndOn"
                    text: qsTranslate("Localizable", "On Date")
                    highlighted: root.controller.endsOnDate
                    onClicked: root.controller.setEndsOnDate(true)
                }
            }

            Row {
                visible: (root.controller.rowMask & (1 << 6)) !== 0
                spacing: 8
                KVSpinBox {
                    objectName: "toDoRecurrenceOccurrences"
                    label: root.controller.endText
                    visible: !root.controller.endsOnDate
                    from: 1
                    to: 99
                    value: root.controller.occurrences
                    onValueModified: root.controller.setOccurrences(value)
                }
                Text {
                    objectName: "toDoRecurrenceEnd"
                    visible: !root.controller.endsOnDate
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.endText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                // The series' last day, chosen on the month grid.
                KVButton {
                    objectName: "toDoRecurrenceEndDate"
                    visible: root.controller.endsOnDate
                    text: root.controller.endText
                    onClicked: root.controller.openEndDatePicker()
                }
            }

            KVButton {
                visible: (root.controller.rowMask & (1 << 7)) !== 0
                objectName: "toDoRecurrenceRemoveAll"
                text: qsTranslate("Localizable", "Remove All")
                palette.buttonText: Theme.redBackgroundColor
                onClicked: root.controller.removeAll()
            }
        }
    }

    // The month grid of the end date covers the editor while open, made afresh each time.
    Loader {
        id: endDatePicker

        function load() {
            if (root.controller.endDatePicker)
                endDatePicker.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/DatePickerPage.qml",
                    {controller: root.controller.endDatePicker})
            else
                endDatePicker.source = ""
        }

        anchors.fill: parent
        Component.onCompleted: endDatePicker.load()

        Connections {
            target: root.controller

            function onEndDatePickerChanged() {
                endDatePicker.load()
            }
        }
    }

}
