pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The release of a shift in the new design: the shift's card, entire or partial (one bound on a wheel),
// the reason with its comment for "Other", and the release button that asks for confirmation.
Rectangle {
    id: root

    required property MyScheduleReleaseShiftViewModel viewModel
    // Which bound's wheel is open: none, the beginning or the end.
    property int openWheel: -1

    objectName: "releaseShiftView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    function openBound(mode: int) {
        root.openWheel = root.openWheel === mode ? -1 : mode
        if (root.openWheel !== -1) {
            root.viewModel.partialMode = mode
            // The wheel just opened may sit below the fold: bring it to the middle.
            root.centreOpenWheel()
        }
    }

    function centreOpenWheel() {
        const wheel = root.openWheel === MyScheduleReleaseShiftViewModel.Start ? fromWheel
                    : root.openWheel === MyScheduleReleaseShiftViewModel.End ? toWheel : null
        if (!wheel)
            return
        // The columns place the wheel just shown at their next polish: place it now to measure it.
        bounds.forceLayout()
        form.forceLayout()
        const centre = wheel.mapToItem(flick.contentItem, 0, wheel.height / 2).y
        const furthest = Math.max(0, flick.contentHeight - flick.height)
        flick.contentY = Math.max(0, Math.min(furthest, centre - flick.height / 2))
    }

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: qsTr("Release Request")
        leadingName: "releaseCancel"
        onLeadingTapped: root.viewModel.close()
    }

    Flickable {
        id: flick

        objectName: "releaseForm"
        anchors.top: bar.bottom
        anchors.bottom: releaseButton.top
        anchors.bottomMargin: 12
        width: parent.width
        contentHeight: form.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form

            width: Math.min(parent.width - 32, 640)
            x: (parent.width - width) / 2
            y: 16
            spacing: 12

            Text {
                text: qsTr("My Shift to Release")
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head5, "regular")
            }

            TradeShiftCard {
                objectName: "releaseShiftCard"
                dateText: root.viewModel.dateStr
                timeText: root.viewModel.timeInterval
                jobText: root.viewModel.jobName
                earnings: root.viewModel.estimatedEarnings
            }

            FormRow {
                visible: root.viewModel.isPartialReleaseAllowed
                label: qsTr("Entire Shift")

                KVSwitch {
                    objectName: "entireShiftSwitch"
                    Accessible.name: qsTr("Entire Shift")
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.viewModel.selectedMode === MyScheduleReleaseShiftViewModel.Entire
                    onToggled: {
                        root.openWheel = -1
                        root.viewModel.selectedMode = checked ? MyScheduleReleaseShiftViewModel.Entire
                                                              : MyScheduleReleaseShiftViewModel.Partial
                    }
                }
            }

            Column {
                id: bounds

                visible: root.viewModel.selectedMode === MyScheduleReleaseShiftViewModel.Partial
                width: parent.width
                spacing: 8

                BoundRow {
                    objectName: "releaseFromRow"
                    label: qsTr("From")
                    value: root.viewModel.partialStartDateString
                    open: root.openWheel === MyScheduleReleaseShiftViewModel.Start
                    onTapped: root.openBound(MyScheduleReleaseShiftViewModel.Start)
                }
                BoundWheel {
                    id: fromWheel

                    objectName: "releaseFromWheel"
                    visible: root.openWheel === MyScheduleReleaseShiftViewModel.Start
                }
                BoundRow {
                    objectName: "releaseToRow"
                    label: qsTr("To")
                    value: root.viewModel.partialEndDateString
                    open: root.openWheel === MyScheduleReleaseShiftViewModel.End
                    onTapped: root.openBound(MyScheduleReleaseShiftViewModel.End)
                }
                BoundWheel {
                    id: toWheel

                    objectName: "releaseToWheel"
                    visible: root.openWheel === MyScheduleReleaseShiftViewModel.End
                }
            }

            FormRow {
                label: qsTr("Reason")

                ReasonPicker {
                    objectName: "releaseReasonPicker"
                    choiceName: "releaseReasonChoice"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    model: root.viewModel.reasonTitles
                    currentIndex: root.viewModel.reason
                    onActivated: index => {
                        root.viewModel.reason = index
                        // "Other" asks for its comment, starting from the one given last.
                        if (index === MyScheduleReleaseShiftViewModel.Other)
                            otherReason.start(root.viewModel.otherReasonText)
                    }
                }
            }
        }
    }

    ReasonTextSheet {
        id: otherReason

        title: qsTr("Release Reason")
        placeholder: qsTr("Please enter a release reason")
        onDone: text => root.viewModel.otherReasonText = text
        onCancelled: root.viewModel.revertReason()
    }

    TradeActionButton {
        id: releaseButton

        objectName: "releaseShiftButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 640)
        text: qsTr("Release Shift")
        enabled: !root.viewModel.busy
        onClicked: {
            root.openWheel = -1
            root.viewModel.requestConfirmation()
        }
    }

    // Busy while the shift is priced (its earnings tag follows) and while the release is sent.
    Basic.BusyIndicator {
        objectName: "releaseLoadingSpinner"
        anchors.centerIn: parent
        running: root.viewModel.loading || root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    component FormRow: Rectangle {
        property alias label: labelText.text

        width: parent ? parent.width : 0
        height: 52
        radius: 10
        color: "white"

        Text {
            id: labelText

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.body1, "regular")
        }
    }

    component BoundRow: KVRowButton {
        id: boundRow

        property string label
        property string value
        property bool open

        signal tapped()

        width: parent ? parent.width : 0
        height: 52
        text: boundRow.label + ", " + boundRow.value
        onClicked: boundRow.tapped()

        background: Rectangle {
            radius: 10
            color: "white"
            border.width: boundRow.visualFocus ? 2 : 0
            border.color: Theme.brandColor
        }

        Text {
            x: 16
            text: boundRow.label
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.body1, "regular")
        }
        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: valueText.implicitWidth + 24
            height: 34
            radius: 8
            color: boundRow.open ? Theme.sysColorPrimaryContainer : Theme.sysColorSurfaceContainer

            Text {
                id: valueText

                anchors.centerIn: parent
                text: boundRow.value
                color: boundRow.open ? Theme.sysColorPrimary : Theme.sysColorOnSurface
                font: Theme.font(Theme.body1, "medium")
            }
        }
    }

    component BoundWheel: Rectangle {
        width: parent ? parent.width : 0
        height: 150
        radius: 10
        color: "white"

        TimeWheel {
            objectName: "releaseBoundWheel"
            anchors.fill: parent
            model: root.viewModel.currentPartialRange
            chosenIndex: root.viewModel.selectedRangeIndex
            onChosen: index => root.viewModel.selectedRangeIndex = index
        }
    }
}
