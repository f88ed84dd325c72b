pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// "Filter Available Shifts": type, the start and end hours, and the user's jobs, schedules and locations;
// Done saves the filter and the day shows its open shifts through it, Cancel leaves the saved one.
Rectangle {
    id: root

    required property AvailableShiftsFilterViewModel controller

    objectName: "olderScheduleFilterPage"
    color: Theme.lightGrayBackgroundColor

    component Header: Rectangle {
        id: header

        property string title
        property string name

        objectName: header.name
        width: parent ? parent.width : 0
        height: 44
        color: Theme.lightGrayBackgroundColor

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: header.title
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
    }

    component ChoiceRow: Rectangle {
        id: choice

        property string title
        property bool checked
        property string name

        signal tapped()

        objectName: choice.name
        width: parent ? parent.width : 0
        height: 44
        color: "white"

        Text {
            objectName: "choiceTitle"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: choice.title
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Checkmark {
            checked: choice.checked
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 16
        }
        KVCheckRow {
            anchors.fill: parent
            pressedColor: "transparent"
            chosen: choice.checked
            text: choice.title
            onClicked: choice.tapped()
        }
    }

    // A time limit: its title and a bordered button with the chosen hour; the button opens and closes the
    // hour wheel under the row, and only the user's turns of the wheel choose.
    component TimeRow: Column {
        id: timeRow

        property string title
        property var labels: []
        property string chosen
        property string name
        property bool open: false
        readonly property Item wheel: wheel

        signal toggled()
        signal picked(string label)

        width: parent ? parent.width : 0

        // The hours on the kit's wheel: a choice from outside (a reset, the other limit) only moves the wheel
        // there; what differs from it is a turn of the user's.
        PickerSheetModel {
            id: hours

            options: timeRow.labels
            selectedOption: timeRow.chosen
            onSelectedOptionChanged: {
                if (hours.hasSelectedOption && hours.selectedOption !== timeRow.chosen)
                    timeRow.picked(hours.selectedOption)
            }
        }

        Rectangle {
            width: parent.width
            height: 44
            color: "white"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: timeRow.title
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
            }
            KVButton {
                id: timeButton

                objectName: timeRow.name
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: timeRow.chosen
                Accessible.name: timeRow.title + ", " + timeRow.chosen
                onClicked: timeRow.toggled()

                contentItem: Text {
                    text: timeButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // The open wheel's button reads in the primary colour, at once.
                    color: timeRow.open ? Theme.sysColorPrimary : Theme.sysColorOnSurface
                }
                background: Rectangle {
                    implicitWidth: 100
                    implicitHeight: 32
                    radius: 6
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.outlineVariant
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 16
            }
        }
        PickerWheelView {
            id: wheel

            objectName: timeRow.name + "WheelView"
            wheelName: timeRow.name + "Wheel"
            visible: timeRow.open
            width: parent.width
            height: visible ? 160 : 0
            lineHeight: 32
            model: hours
            label: timeRow.title
        }
    }

    // Whether the start or the end wheel is open: at most one at a time, both closed when the sheet opens.
    property bool startTimeToggle: false
    property bool endTimeToggle: false

    // Brings an opened wheel to the middle of the sheet once it has its place.
    function centre(wheel: Item) {
        centring.wheel = wheel
        centring.restart()
    }

    Timer {
        id: centring

        property Item wheel: null

        interval: 0
        onTriggered: {
            if (!centring.wheel)
                return
            // The other wheel has just closed: lay the rows out anew before reading where this one is.
            startRow.forceLayout()
            endRow.forceLayout()
            column.forceLayout()
            const y = centring.wheel.mapToItem(column, 0, 0).y + centring.wheel.height / 2 - scroller.height / 2
            scroller.contentY = Math.max(0, Math.min(y, scroller.contentHeight - scroller.height))
        }
    }

    onStartTimeToggleChanged: {
        if (!root.startTimeToggle)
            return
        root.endTimeToggle = false
        root.centre(startRow.wheel)
    }
    onEndTimeToggleChanged: {
        if (!root.endTimeToggle)
            return
        root.startTimeToggle = false
        root.centre(endRow.wheel)
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Filter Available Shifts")
        leadingName: "olderScheduleFilterCancel"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "olderScheduleFilterDone"
        onLeadingTapped: root.controller.cancel()
        onTrailingTapped: root.controller.done()
    }

    // Reset stays in its row above the list, whatever the list's scroll.
    Rectangle {
        id: resetRow

        anchors.top: bar.bottom
        anchors.topMargin: 20
        width: parent.width
        height: 44
        color: "white"

        TextButton {
            objectName: "olderScheduleFilterReset"
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Reset filter")
            font: Theme.font(Theme.body2, "regular")
            color: Theme.brandColor
            onClicked: {
                root.startTimeToggle = false
                root.endTimeToggle = false
                root.controller?.logResetAction()
                root.controller?.reset()
            }
        }
    }

    // The list lies on white down to the sheet's foot, also below its last row.
    Rectangle {
        objectName: "olderScheduleFilterListBackground"
        anchors.top: resetRow.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: "white"
    }

    Flickable {
        id: scroller

        objectName: "olderScheduleFilterScroll"
        anchors.top: resetRow.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: column

            width: parent.width

            Header {
                title: qsTranslate("Localizable", "TYPE")
            }
            ChoiceRow {
                name: "olderScheduleFilterPreApproved"
                title: qsTranslate("Localizable", "Pre-approved")
                checked: root.controller ? root.controller.isPreApproved : false
                onTapped: root.controller?.togglePreApproved()
            }
            ChoiceRow {
                name: "olderScheduleFilterRequiresApproval"
                title: qsTranslate("Localizable", "Requires approval")
                checked: root.controller ? root.controller.requiresApproval : false
                onTapped: root.controller?.toggleRequiresApproval()
            }
            Header {
                title: qsTranslate("Localizable", "TIME")
            }
            TimeRow {
                id: startRow

                name: "olderScheduleFilterStart"
                title: qsTranslate("Localizable", "Starts from")
                labels: root.controller ? root.controller.availableStartTimeRange : []
                chosen: root.controller ? root.controller.startTimeString : ""
                open: root.startTimeToggle
                onToggled: root.startTimeToggle = !root.startTimeToggle
                onPicked: label => {
                    if (root.controller)
                        root.controller.startTimeString = label
                }
            }
            TimeRow {
                id: endRow

                visible: root.controller ? root.controller.showEndTimeFilter : false
                height: visible ? implicitHeight : 0
                name: "olderScheduleFilterEnd"
                open: root.endTimeToggle
                onToggled: root.endTimeToggle = !root.endTimeToggle
                title: qsTranslate("Localizable", "Ends by")
                labels: root.controller ? root.controller.availableEndTimeRange : []
                chosen: root.controller ? root.controller.endTimeString : ""
                onPicked: label => {
                    if (root.controller)
                        root.controller.endTimeString = label
                }
            }
            Header {
                visible: jobs.count > 0
                height: visible ? 44 : 0
                name: "olderScheduleFilterJobsHeader"
                title: qsTranslate("Localizable", "JOBS")
            }
            Repeater {
                id: jobs

                model: root.controller ? root.controller.jobNames : []
                delegate: ChoiceRow {
                    required property int index
                    required property string modelData

                    name: "olderScheduleFilterJob" + index
                    // A name is looked up as a text key too: one the table lacks shows as it stands.
                    title: qsTranslate("Localizable", modelData)
                    checked: root.controller ? root.controller.jobsSelected[index] === true : false
                    onTapped: root.controller?.select(AvailableShiftsFilterViewModel.Job, index)
                }
            }
            Header {
                visible: schedules.count > 0
                height: visible ? 44 : 0
                name: "olderScheduleFilterSchedulesHeader"
                title: qsTranslate("Localizable", "SCHEDULES")
            }
            Repeater {
                id: schedules

                model: root.controller ? root.controller.scheduleNames : []
                delegate: ChoiceRow {
                    required property int index
                    required property string modelData

                    name: "olderScheduleFilterSchedule" + index
                    // A name is looked up as a text key too: one the table lacks shows as it stands.
                    title: qsTranslate("Localizable", modelData)
                    checked: root.controller ? root.controller.schedulesSelected[index] === true : false
                    onTapped: root.controller?.select(AvailableShiftsFilterViewModel.Schedule, index)
                }
            }
            Header {
                visible: locations.count > 0
                height: visible ? 44 : 0
                name: "olderScheduleFilterLocationsHeader"
                title: qsTranslate("Localizable", "LOCATIONS")
            }
            Repeater {
                id: locations

                model: root.controller ? root.controller.locationNames : []
                delegate: ChoiceRow {
                    required property int index
                    required property string modelData

                    name: "olderScheduleFilterLocation" + index
                    // A name is looked up as a text key too: one the table lacks shows as it stands.
                    title: qsTranslate("Localizable", modelData)
                    checked: root.controller ? root.controller.locationsSelected[index] === true : false
                    onTapped: root.controller?.select(AvailableShiftsFilterViewModel.Location, index)
                }
            }
            Item {
                width: parent.width
                height: 24
            }
        }
    }
}
