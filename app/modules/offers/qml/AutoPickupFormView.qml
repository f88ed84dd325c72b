pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// The form of new rules: the days rules may be made for, the day, the buffer (pick-ups only) and the
// store's shifts, each chosen or not and, when set, only after a time of day. Done makes one rule per
// chosen shift.
Rectangle {
    id: root

    required property AutoPickupFormController form
    // The module's alerts and device, which the form shows over itself.
    required property AlertPresenter alerts
    required property bool isPad
    property bool bufferOpen: false
    property int timeIndex: -1

    objectName: "autoPickupForm"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.form.formTitle
        leadingName: "autoPickupFormCancel"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "autoPickupFormDone"
        trailingEnabled: !root.form.saveRequest.busy
        onLeadingTapped: root.form.cancelCreate(true)
        onTrailingTapped: root.form.saveCreate()
    }

    component FormRow: Rectangle {
        id: formRow

        property string name
        property string value
        signal tapped()

        width: parent ? parent.width : 0
        height: 44
        color: rowTap.down ? Theme.selectedRowColor : "white"

        // The row opens what it names: a kit row under its lines, so a keyboard and a screen reader open it too.
        KVRowButton {
            id: rowTap

            anchors.fill: parent
            pressedColor: "transparent"
            text: formRow.name + ", " + formRow.value
            onClicked: formRow.tapped()
        }

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: formRow.name
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.6
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: formRow.value
            color: Theme.brandColor
            font: Theme.font(Theme.body2, "regular")
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 16
            color: Theme.outlineVariantLight
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height
        clip: true

        Column {
            id: content

            width: parent.width

            // The window's two date lines: "name: " in grey, the day darker, both at 11 points.
            Column {
                objectName: "autoPickupFormWindow"
                x: 16
                width: parent.width - 32
                topPadding: 12
                bottomPadding: 8
                spacing: 2

                Repeater {
                    model: [
                        [qsTranslate("Localizable", "Earliest trade date"), root.form.earliestDateText],
                        [qsTranslate("Localizable", "Latest trade date"), root.form.latestDateText]
                    ]

                    delegate: Row {
                        id: windowLine

                        required property var modelData
                        required property int index

                        Text {
                            objectName: "autoPickupFormWindowName_" + windowLine.index
                            textFormat: Text.PlainText
                            text: windowLine.modelData[0] + ": "
                            color: Qt.rgba(0.4, 0.4, 0.4, 1)
                            font: Theme.font(Theme.body4, "regular")
                        }
                        Text {
                            objectName: "autoPickupFormWindowDate_" + windowLine.index
                            textFormat: Text.PlainText
                            text: windowLine.modelData[1]
                            color: Qt.rgba(2 / 15, 2 / 15, 2 / 15, 1)
                            font: Theme.font(Theme.body4, "regular")
                        }
                    }
                }
            }
            FormRow {
                objectName: "autoPickupFormDate"
                name: qsTranslate("Localizable", "Date")
                value: root.form.formDateText
                onTapped: datePicker.open()
            }
            FormRow {
                objectName: "autoPickupFormBuffer"
                visible: root.form.formPickup
                name: qsTranslate("Localizable", "Buffer")
                value: root.form.formBufferText
                onTapped: root.bufferOpen = !root.bufferOpen
            }
            Column {
                width: parent.width
                visible: root.bufferOpen && root.form.formPickup

                Repeater {
                    model: root.form.bufferNames

                    delegate: Rectangle {
                        id: bufferRow

                        required property string modelData
                        required property int index

                        objectName: "autoPickupBuffer_" + bufferRow.index
                        width: content.width
                        height: 36
                        color: "white"

                        KVRadioRow {
                            anchors.fill: parent
                            text: bufferRow.modelData
                            chosen: bufferRow.index === root.form.formBufferIndex
                            onClicked: root.form.setFormBuffer(bufferRow.index)
                        }

                        Text {
                            x: 32
                            anchors.verticalCenter: parent.verticalCenter
                            text: bufferRow.modelData
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, bufferRow.index === root.form.formBufferIndex
                                ? "semibold" : "regular")
                        }
                        Checkmark {
                            checked: bufferRow.index === root.form.formBufferIndex
                        }
                    }
                }
            }
            // The chosen shifts' names, over the chooser's rows.
            Item {
                width: parent.width
                height: shiftsHeading.height

                Text {
                    id: shiftsHeading

                    x: 16
                    topPadding: 16
                    bottomPadding: 6
                    text: qsTranslate("Localizable", "Shifts")
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "semibold")
                }
                Text {
                    objectName: "autoPickupFormShifts"
                    anchors.left: shiftsHeading.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.baseline: shiftsHeading.baseline
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: root.form.formShiftsText
                    color: Theme.brandColor
                    font: Theme.font(Theme.body3, "regular")
                }
            }
            Repeater {
                model: root.form.shiftChoices

                delegate: Rectangle {
                    id: shiftRow

                    required property autoPickupShiftChoice row
                    required property int index

                    objectName: "autoPickupShift_" + shiftRow.index
                    width: content.width
                    height: 52
                    color: "white"

                    KVCheckRow {
                        anchors.fill: parent
                        text: shiftRow.row.name
                        chosen: shiftRow.row.chosen
                        onClicked: root.form.toggleShift(shiftRow.index)
                    }
                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: shiftRow.row.name
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, shiftRow.row.chosen ? "semibold" : "regular")
                    }
                    TextButton {
                        objectName: "autoPickupShiftTime_" + shiftRow.index
                        anchors.right: parent.right
                        anchors.rightMargin: 48 - padding
                        anchors.verticalCenter: parent.verticalCenter
                        // A finger finds the short time easily: it takes taps ten points around its text.
                        padding: 10
                        text: shiftRow.row.timeText
                        color: Theme.brandColor
                        font: Theme.font(Theme.body3, "regular")
                        onClicked: {
                            root.timeIndex = shiftRow.index
                            timeSheet.open()
                        }
                    }
                    Checkmark {
                        checked: shiftRow.row.chosen
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 16
                        width: parent.width - 16
                        color: Theme.outlineVariantLight
                    }
                }
            }
            // Offered once some shift applies only after a time.
            Item {
                width: parent.width
                height: root.form.hasShiftTimes ? 56 : 0
                visible: root.form.hasShiftTimes

                StyledButton {
                    objectName: "autoPickupResetTimes"
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Reset to anytime")
                    onClicked: root.form.resetShiftTimes()
                }
            }
        }
    }

    SheetPopup {
        id: datePicker

        isPad: root.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onDismissed: close()
        onOpened: picker.date = root.form.formDate

        // The chooser repeats the window it is limited to.
        Rectangle {
            id: pickerWindow

            anchors.bottom: parent.bottom
            width: parent.width
            height: pickerWindowLines.height
            color: "white"

            Column {
                id: pickerWindowLines

                x: 16
                topPadding: 8
                bottomPadding: 4

                Text {
                    objectName: "autoPickupDateWindow_0"
                    textFormat: Text.PlainText
                    text: qsTranslate("Localizable", "Earliest trade date") + ": " + root.form.earliestDateText
                    color: Qt.rgba(0.4, 0.4, 0.4, 1)
                    font: Theme.font(Theme.body4, "regular")
                }
                Text {
                    objectName: "autoPickupDateWindow_1"
                    textFormat: Text.PlainText
                    text: qsTranslate("Localizable", "Latest trade date") + ": " + root.form.latestDateText
                    color: Qt.rgba(0.4, 0.4, 0.4, 1)
                    font: Theme.font(Theme.body4, "regular")
                }
            }
        }
        KVDatePicker {
            id: picker

            objectName: "autoPickupDatePicker"
            anchors.top: parent.top
            anchors.bottom: pickerWindow.top
            width: parent.width
            isPad: root.isPad
            rangeStart: root.form.earliestDate
            rangeEnd: root.form.latestDate
            onDismissRequested: datePicker.close()
            onDateWritten: date => {
                datePicker.close()
                root.form.setFormDate(date)
            }
        }
    }

    SheetPopup {
        id: timeSheet

        objectName: "autoPickupTimeSheet"
        isPad: root.isPad
        width: isPad ? 320 : (parent ? parent.width : 0)
        height: 280
        y: !parent ? 0 : isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: close()

        Rectangle {
            anchors.fill: parent
            color: "white"

            SheetNavigationBar {
                id: timeBar

                width: parent.width
                title: qsTranslate("Localizable", "Only after")
                leadingName: "autoPickupTimeCancel"
                trailingTitle: qsTranslate("Localizable", "Done")
                trailingName: "autoPickupTimeDone"
                onLeadingTapped: timeSheet.close()
                onTrailingTapped: {
                    root.form.setShiftAfter(root.timeIndex, hours.selectedRow, minutes.selectedRow * 15)
                    timeSheet.close()
                }
            }
            Row {
                anchors.top: timeBar.bottom
                anchors.topMargin: 12
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24

                // The day's hours go round: 0 follows 23.
                PickerWheelView {
                    width: 64
                    height: 180
                    model: hours
                    wheelName: "autoPickupTimeHours"
                    label: qsTranslate("Localizable", "Hours")
                    wrap: true
                }
                PickerWheelView {
                    width: 64
                    height: 180
                    model: minutes
                    wheelName: "autoPickupTimeMinutes"
                    label: qsTranslate("Localizable", "Minutes")
                }
            }
        }
    }

    // The time's wheels keep their rows between openings; the hours start at noon.
    PickerSheetModel {
        id: hours

        options: Array.from({ length: 24 }, (_, hour) => "" + hour)
        selectedOption: "12"
    }
    PickerSheetModel {
        id: minutes

        options: ["00", "15", "30", "45"]
        selectedOption: "00"
    }

    AlertView {
        presenter: root.alerts
    }
}
