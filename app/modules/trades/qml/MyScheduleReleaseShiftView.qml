pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The release of a shift in the classic design: the shift row, the reason row that opens the reason
// page, and for long shifts the entire/partial control with the bound wheel. "Confirm" asks first.
// The reason page keeps its ticks and comment to itself until "Done"; a comment goes as typed, empty
// too, and one over the limit cannot be saved (the page does not cut it).
Rectangle {
    id: root

    required property MyScheduleReleaseShiftViewModel viewModel
    // The reason page: open, and what it shows until "Done".
    property bool choosingReason: false
    property int pickedReason: 0
    property string pickedText

    objectName: "classicReleaseShiftView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    // Back from the reason page the release screen shows again, and loads as it does when it first shows.
    onChoosingReasonChanged: {
        if (!root.choosingReason)
            root.viewModel.loadData()
    }

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: root.choosingReason ? qsTr("Edit Reason") : root.viewModel.navigationTitle
        subtitle: root.choosingReason ? "" : root.viewModel.dayPartName
        leadingTitle: root.choosingReason ? qsTr("Cancel") : qsTr("Close")
        leadingName: "classicReleaseClose"
        trailingTitle: root.choosingReason ? qsTr("Done") : qsTr("Confirm")
        trailingName: "classicReleaseConfirm"
        trailingEnabled: !root.choosingReason || root.pickedText.length <= root.viewModel.reasonLimit
        onLeadingTapped: {
            if (root.choosingReason)
                root.choosingReason = false
            else
                root.viewModel.close()
        }
        onTrailingTapped: {
            if (root.choosingReason) {
                root.viewModel.reason = root.pickedReason
                root.viewModel.otherReasonText = root.pickedText
                root.choosingReason = false
            } else {
                root.viewModel.requestConfirmation()
            }
        }
    }

    Column {
        visible: !root.choosingReason
        anchors.top: bar.bottom
        width: parent.width

        SectionHeader {
            title: qsTr("My Shift to Release").toUpperCase()
        }
        // The shift as the swap screens show the user's own.
        SwapWithCell {
            objectName: "classicReleaseMyShift"
            mine: true
            showBottomDivider: true
            dayPart: root.viewModel.dayPartName
            time: root.viewModel.timeInterval
            jobInfo: root.viewModel.jobInfo
        }
        KVRowButton {
            objectName: "classicReleaseReasonRow"
            width: parent.width
            height: 48
            text: qsTr("Reason") + ", " + root.viewModel.reasonText
            onClicked: {
                root.pickedReason = root.viewModel.reason
                root.pickedText = root.viewModel.otherReasonText
                root.choosingReason = true
                if (root.pickedReason === MyScheduleReleaseShiftViewModel.Other)
                    comment.focusField()
            }

            Text {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Reason")
                color: Theme.darkTextColor
                font: Theme.font(Theme.head4, "semibold")
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 40
                anchors.verticalCenter: parent.verticalCenter
                text: root.viewModel.reasonText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body1, "regular")
            }
            Image {
                objectName: "classicReleaseReasonChevron"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 13
                source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.darkTextColor)
            }
        }
        KVDivider {
            width: parent.width
        }
        Column {
            visible: root.viewModel.isPartialReleaseAllowed
            x: 20
            width: parent.width - 40
            spacing: 10
            topPadding: 10

            SegmentedControlView {
                objectName: "classicReleaseMode"
                width: parent.width
                height: 32
                cornerRadius: 6
                selectedItem: root.viewModel.selectedMode
                items: [
                    SegmentedControlItem { asociatedId: MyScheduleReleaseShiftViewModel.Entire; title: qsTr("Release Entire Shift") },
                    SegmentedControlItem { asociatedId: MyScheduleReleaseShiftViewModel.Partial; title: qsTr("Release Partial Shift") }
                ]
                onItemTapped: value => root.viewModel.selectedMode = value
            }
            Text {
                visible: root.viewModel.selectedMode === MyScheduleReleaseShiftViewModel.Partial
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: "<font color=\"" + Theme.redTextColor + "\">* </font>A partial shift release must <b>START</b> or <b>END </b>at the scheduled time."
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Row {
                visible: root.viewModel.selectedMode === MyScheduleReleaseShiftViewModel.Partial
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                PlainButton {
                    id: startButton

                    objectName: "classicReleaseStart"
                    text: root.viewModel.partialStartDateString
                    Accessible.selected: root.viewModel.partialMode === MyScheduleReleaseShiftViewModel.Start
                    onClicked: root.viewModel.partialMode = MyScheduleReleaseShiftViewModel.Start

                    contentItem: Text {
                        text: startButton.text
                        color: root.viewModel.partialMode === MyScheduleReleaseShiftViewModel.Start ? "black" : Theme.lightTextColor
                        font: Theme.font(Theme.head4, "semibold")
                    }
                }
                Text {
                    text: qsTr("to")
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body1, "semibold")
                }
                PlainButton {
                    id: endButton

                    objectName: "classicReleaseEnd"
                    text: root.viewModel.partialEndDateString
                    Accessible.selected: root.viewModel.partialMode === MyScheduleReleaseShiftViewModel.End
                    onClicked: root.viewModel.partialMode = MyScheduleReleaseShiftViewModel.End

                    contentItem: Text {
                        text: endButton.text
                        color: root.viewModel.partialMode === MyScheduleReleaseShiftViewModel.End ? "black" : Theme.lightTextColor
                        font: Theme.font(Theme.head4, "semibold")
                    }
                }
            }
            TimeWheel {
                objectName: "classicReleaseWheel"
                visible: root.viewModel.selectedMode === MyScheduleReleaseShiftViewModel.Partial
                width: parent.width
                height: 180
                model: root.viewModel.currentPartialRange
                chosenIndex: root.viewModel.selectedRangeIndex
                onChosen: index => root.viewModel.selectedRangeIndex = index
            }
        }
    }

    // The reason page: the six reasons with a tick, and the comment for "Other".
    Rectangle {
        visible: root.choosingReason
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.lightGrayBackgroundColor

        Column {
            width: parent.width

            SectionHeader {
                title: qsTr("Provide a Reason for Release").toUpperCase()
            }
            Repeater {
                model: root.viewModel.reasonTitles

                delegate: KVRowButton {
                    id: reasonRow

                    required property string modelData
                    required property int index

                    objectName: "classicReason" + index
                    width: parent ? parent.width : 0
                    height: 44
                    color: "white"
                    text: reasonRow.modelData
                    Accessible.selected: root.pickedReason === reasonRow.index
                    onClicked: {
                        root.pickedReason = reasonRow.index
                        root.pickedText = ""
                        if (reasonRow.index === MyScheduleReleaseShiftViewModel.Other)
                            comment.focusField()
                    }

                    Text {
                        x: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: reasonRow.modelData
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    Checkmark {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: root.pickedReason === reasonRow.index
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 20
                        width: parent.width - 20
                    }
                }
            }
            SectionHeader {
                visible: root.pickedReason === MyScheduleReleaseShiftViewModel.Other
                title: qsTr("Comment").toUpperCase()
            }
            ReasonEditor {
                id: comment

                objectName: "classicReleaseComment"
                visible: root.pickedReason === MyScheduleReleaseShiftViewModel.Other
                radius: 0
                text: root.pickedText
                onEdited: text => root.pickedText = text
            }
        }
    }

    // Busy while the shift is priced and while the release is sent.
    Basic.BusyIndicator {
        objectName: "classicReleaseSpinner"
        anchors.centerIn: parent
        running: root.viewModel.loading || root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    component SectionHeader: Rectangle {
        property alias title: headerText.text

        width: parent ? parent.width : 0
        height: 40
        color: Theme.lightGrayBackgroundColor

        Text {
            id: headerText

            x: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            color: Theme.headerTextColor
            font: Theme.font(Theme.body1, "regular")
        }
    }
}
