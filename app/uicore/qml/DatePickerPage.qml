pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The older screens' day chooser: the month grid between its earliest and latest day, an optional Today
// button and an optional quarter-hour wheel, all in the zone the controller names. The caller closes it.
Rectangle {
    id: root

    required property KVDatePickerViewController controller

    objectName: "datePickerPage"
    color: "white"
    ViewLifecycle.controller: root.controller

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.controller.title.length > 0 ? root.controller.title : qsTranslate("Localizable", "Select Date")
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingEnabled: root.controller.doneEnabled
        leadingName: "datePickerCancelButton"
        trailingName: "datePickerDoneButton"
        onLeadingTapped: root.controller.cancelButtonPressed()
        onTrailingTapped: root.controller.doneButtonPressed()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            // Wide screens keep the grid at a readable width.
            width: Math.min(parent.width, 460)
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8

            Repeater {
                model: root.controller.notes

                Text {
                    id: note

                    required property string modelData
                    required property int index

                    objectName: "datePickerNote_" + note.index
                    x: 20
                    width: content.width - 40
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: note.modelData
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurfaceVariantLow
                }
            }

            Item {
                objectName: "datePickerTodayButton"
                width: parent.width
                height: root.controller.todayButtonHeight
                visible: root.controller.showTodayButton

                Rectangle {
                    anchors.centerIn: parent
                    width: todayLabel.implicitWidth + 36
                    height: 34
                    radius: 17
                    color: todayTap.down ? Qt.darker(Theme.sysColorPrimaryContainer, 1.1) : Theme.sysColorPrimaryContainer

                    Text {
                        id: todayLabel

                        anchors.centerIn: parent
                        text: qsTranslate("Localizable", "TodayKey")
                        font: Theme.font(Theme.body2, "semibold")
                        color: Theme.brandColor
                    }
                }
                PlainButton {
                    id: todayTap

                    anchors.fill: parent
                    // Under the other children, so a control among them still takes its own taps.
                    z: -1
                    text: todayLabel.text
                    onClicked: root.controller.todayAction()
                }
            }

            Item {
                id: month

                width: parent.width
                height: 48

                Text {
                    objectName: "datePickerMonthTitle"
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.grid.monthTitle
                    font: Theme.font(Theme.head4, "semibold")
                    color: Theme.sysColorOnSurface
                }

                component MonthStep: Item {
                    id: step

                    property string label

                    signal tapped()

                    width: 44
                    height: 44
                    anchors.verticalCenter: parent.verticalCenter

                    ThemeIcon {
                        anchors.centerIn: parent
                        size: 20
                        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.brandColor)
                    }
                    PlainButton {
                        anchors.fill: parent
                        // Under the other children, so a control among them still takes its own taps.
                        z: -1
                        text: step.label
                        onClicked: step.tapped()
                    }
                }

                MonthStep {
                    objectName: "datePickerPreviousMonth"
                    anchors.right: next.left
                    rotation: 180
                    label: qsTranslate("Localizable", "Previous Month")
                    onTapped: root.controller.grid.showPreviousMonth()
                }
                MonthStep {
                    id: next

                    objectName: "datePickerNextMonth"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    label: qsTranslate("Localizable", "Next Month")
                    onTapped: root.controller.grid.showNextMonth()
                }
            }

            Row {
                x: 12
                Repeater {
                    model: root.controller.grid.weekdaySymbols

                    delegate: Text {
                        required property string modelData

                        width: (content.width - 24) / 7
                        text: modelData
                        font: Theme.font(Theme.body4, "semibold")
                        color: Theme.sysColorOnSurfaceVariantLow
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }

            Grid {
                objectName: "datePickerGrid"
                x: 12
                topPadding: 6
                columns: 7

                Repeater {
                    model: root.controller.grid

                    delegate: Item {
                        id: cell

                        required property int index
                        required property int dayNumber
                        required property bool inMonth
                        required property bool isSelected
                        required property bool isToday
                        required property bool isEnabled

                        objectName: inMonth ? "datePickerDay_" + dayNumber : ""
                        width: (content.width - 24) / 7
                        height: Math.min(44, width)

                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) - 4
                            height: width
                            radius: width / 2
                            visible: cell.isSelected || cell.isToday
                            color: cell.isSelected ? Theme.brandColor : "transparent"
                            border.width: cell.isSelected ? 0 : 1
                            border.color: Theme.brandColor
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
                        PlainButton {
                            anchors.fill: parent
                            // Under the other children, so a control among them still takes its own taps.
                            z: -1
                            enabled: cell.inMonth && cell.isEnabled
                            Accessible.ignored: !cell.inMonth
                            Accessible.selected: cell.isSelected
                            text: String(cell.dayNumber) + " " + root.controller.grid.monthTitle
                            onClicked: root.controller.grid.selectDay(cell.index)
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: 17

                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 32
                }
            }

            Item {
                width: parent.width
                height: wheels.visible ? 170 : 0
                visible: wheels.visible

                // The band behind the wheels' middle row.
                Rectangle {
                    anchors.centerIn: parent
                    width: wheels.width + 16
                    height: 34
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.05)
                }

                Row {
                    id: wheels

                    // While the controller's time is written to the wheels: that is no turn of the user's.
                    property bool showing: false

                    objectName: "datePickerTimeWheel"
                    anchors.centerIn: parent
                    visible: !root.controller.datePickerHidden
                    spacing: 4

                    Component.onCompleted: wheels.show()

                    // A wheel the user is turning is left where it is.
                    function show() {
                        wheels.showing = true
                        hourOptions.selectedOption = root.controller.hourLabels[root.controller.wheelHourIndex] ?? ""
                        minuteOptions.selectedOption = root.controller.minuteLabels[root.controller.wheelMinuteIndex] ?? ""
                        periodOptions.selectedOption = root.controller.periodLabels[root.controller.wheelPeriodIndex] ?? ""
                        wheels.showing = false
                    }
                    // Only a turn by the user that rests elsewhere than the controller's time chooses.
                    function turned() {
                        if (wheels.showing || hours.moving || minutes.moving || periods.moving)
                            return
                        if (hourOptions.selectedRow === root.controller.wheelHourIndex
                            && minuteOptions.selectedRow === root.controller.wheelMinuteIndex
                            && periodOptions.selectedRow === root.controller.wheelPeriodIndex)
                            return
                        root.controller.datePickerValueChanged(hourOptions.selectedRow, minuteOptions.selectedRow,
                                                               periodOptions.selectedRow)
                    }

                    Connections {
                        target: root.controller

                        function onSelectionChanged() {
                            wheels.show()
                        }
                    }

                    // What a wheel's rest, a key, a notch of the mouse wheel or a screen reader's step writes.
                    PickerSheetModel {
                        id: hourOptions

                        options: root.controller.hourLabels
                        onSelectedOptionChanged: wheels.turned()
                    }
                    PickerSheetModel {
                        id: minuteOptions

                        options: root.controller.minuteLabels
                        onSelectedOptionChanged: wheels.turned()
                    }
                    PickerSheetModel {
                        id: periodOptions

                        options: root.controller.periodLabels
                        onSelectedOptionChanged: wheels.turned()
                    }

                    // The kit's wheel, five lines of 34 points under the page's one band.
                    component Wheel: PickerWheelView {
                        width: 72
                        lineHeight: 34
                        showsBand: false
                        onMovingChanged: if (!moving) wheels.turned()
                    }

                    // The hours go round: 12 follows 11 and 1 follows 12.
                    Wheel {
                        id: hours

                        model: hourOptions
                        wheelName: "datePickerHourWheel"
                        label: qsTranslate("Localizable", "Hour")
                        wrap: true
                    }
                    // The quarter hours are fewer than the wheel's lines: going round would show one twice.
                    Wheel {
                        id: minutes

                        model: minuteOptions
                        wheelName: "datePickerMinuteWheel"
                        label: qsTranslate("Localizable", "Minute")
                        wrap: minuteOptions.options.length > 5
                    }
                    Wheel {
                        id: periods

                        model: periodOptions
                        wheelName: "datePickerPeriodWheel"
                        label: qsTranslate("Localizable", "AM/PM")
                    }
                }
            }

            Text {
                objectName: "datePickerSelection"
                width: parent.width
                topPadding: 12
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.controller.selectionText
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.sysColorOnSurface
            }
            Text {
                objectName: "datePickerZone"
                width: parent.width
                topPadding: 2
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.controller.timeZoneName
                font: Theme.font(Theme.body3, "regular")
                color: Theme.sysColorOnSurfaceVariantLow
            }
        }
    }
}
