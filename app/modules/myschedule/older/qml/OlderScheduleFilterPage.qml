pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// "Filter Available Shifts": type, the start and end hours, and the user's jobs, schedules and locations;
// Done saves the filter and the day shows its open shifts through it, Cancel leaves the saved one.
Rectangle {
    id: root

    required property OlderScheduleDayViewController controller
    readonly property AvailableShiftsFilterViewModel filter: root.controller.filter

    objectName: "olderScheduleFilterPage"
    color: Theme.lightGrayBackgroundColor

    component Header: Rectangle {
        id: header

        property string title

        width: parent ? parent.width : 0
        height: 40
        color: Theme.lightGrayBackgroundColor

        Text {
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            text: header.title
            font: Theme.font(Theme.body3, "regular")
            color: "#4D4D4D"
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
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: choice.title
            font: Theme.font(Theme.body2, "regular")
            color: Theme.sysColorOnSurface
        }
        Text {
            visible: choice.checked
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "✓"
            font.pixelSize: 18
            color: Theme.sysColorPrimary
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

    component TimeRow: Rectangle {
        id: timeRow

        property string title
        property var labels: []
        property string chosen
        property string name

        signal picked(string label)

        width: parent ? parent.width : 0
        height: 44
        color: "white"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: timeRow.title
            font: Theme.font(Theme.body2, "regular")
            color: Theme.sysColorOnSurface
        }
        ComboBox {
            objectName: timeRow.name
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 130
            model: timeRow.labels
            currentIndex: timeRow.labels.indexOf(timeRow.chosen)
            onActivated: index => timeRow.picked(timeRow.labels[index])
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 16
        }
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Filter Available Shifts")
        leadingName: "olderScheduleFilterCancel"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "olderScheduleFilterDone"
        onLeadingTapped: root.controller.cancelFilter()
        onTrailingTapped: root.controller.applyFilter()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height
        clip: true

        Column {
            id: column

            width: parent.width

            Item {
                width: parent.width
                height: 20
            }
            Rectangle {
                width: parent.width
                height: 44
                color: "white"

                TextButton {
                    objectName: "olderScheduleFilterReset"
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Reset filter")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorPrimary
                    onClicked: {
                        root.filter?.logResetAction()
                        root.filter?.reset()
                    }
                }
            }
            Header {
                title: qsTranslate("Localizable", "TYPE")
            }
            ChoiceRow {
                name: "olderScheduleFilterPreApproved"
                title: qsTranslate("Localizable", "Pre-approved")
                checked: root.filter ? root.filter.isPreApproved : false
                onTapped: root.filter?.togglePreApproved()
            }
            ChoiceRow {
                name: "olderScheduleFilterRequiresApproval"
                title: qsTranslate("Localizable", "Requires approval")
                checked: root.filter ? root.filter.requiresApproval : false
                onTapped: root.filter?.toggleRequiresApproval()
            }
            Header {
                title: qsTranslate("Localizable", "TIME")
            }
            TimeRow {
                name: "olderScheduleFilterStart"
                title: qsTranslate("Localizable", "Starts from")
                labels: root.filter ? root.filter.availableStartTimeRange : []
                chosen: root.filter ? root.filter.startTimeString : ""
                onPicked: label => {
                    if (root.filter)
                        root.filter.startTimeString = label
                }
            }
            TimeRow {
                visible: root.filter ? root.filter.showEndTimeFilter : false
                height: visible ? 44 : 0
                name: "olderScheduleFilterEnd"
                title: qsTranslate("Localizable", "Ends by")
                labels: root.filter ? root.filter.availableEndTimeRange : []
                chosen: root.filter ? root.filter.endTimeString : ""
                onPicked: label => {
                    if (root.filter)
                        root.filter.endTimeString = label
                }
            }
            Header {
                visible: jobs.count > 0
                height: visible ? 40 : 0
                title: qsTranslate("Localizable", "JOBS")
            }
            Repeater {
                id: jobs

                model: root.filter ? root.filter.jobNames : []
                delegate: ChoiceRow {
                    required property int index
                    required property string modelData

                    name: "olderScheduleFilterJob" + index
                    title: modelData
                    checked: root.filter ? root.filter.jobsSelected[index] === true : false
                    onTapped: root.filter?.select(AvailableShiftsFilterViewModel.Job, index)
                }
            }
            Header {
                visible: schedules.count > 0
                height: visible ? 40 : 0
                title: qsTranslate("Localizable", "SCHEDULES")
            }
            Repeater {
                id: schedules

                model: root.filter ? root.filter.scheduleNames : []
                delegate: ChoiceRow {
                    required property int index
                    required property string modelData

                    name: "olderScheduleFilterSchedule" + index
                    title: modelData
                    checked: root.filter ? root.filter.schedulesSelected[index] === true : false
                    onTapped: root.filter?.select(AvailableShiftsFilterViewModel.Schedule, index)
                }
            }
            Header {
                visible: locations.count > 0
                height: visible ? 40 : 0
                title: qsTranslate("Localizable", "LOCATIONS")
            }
            Repeater {
                id: locations

                model: root.filter ? root.filter.locationNames : []
                delegate: ChoiceRow {
                    required property int index
                    required property string modelData

                    name: "olderScheduleFilterLocation" + index
                    title: modelData
                    checked: root.filter ? root.filter.locationsSelected[index] === true : false
                    onTapped: root.filter?.select(AvailableShiftsFilterViewModel.Location, index)
                }
            }
            Item {
                width: parent.width
                height: 24
            }
        }
    }
}
