pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The swap request in the classic design: both shifts joined by the "Swap With" band, the standard
// reasons with a tick, and "Other", which opens a page for a typed reason. "Done" asks first.
Rectangle {
    id: root

    required property MyScheduleSwapWithReasonViewModel viewModel
    // The typed-reason page is open.
    property bool typingReason: false
    readonly property int inset: root.width >= 700 ? 20 : 0

    objectName: "classicSwapReasonView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: root.typingReason ? qsTr("Swap Shift Reason") : qsTr("Swap Shift")
        leadingTitle: qsTr("Back")
        leadingName: "classicSwapReasonBack"
        trailingTitle: qsTr("Done")
        trailingName: "classicSwapReasonDone"
        trailingEnabled: root.viewModel.canSend && !root.viewModel.busy
        onLeadingTapped: {
            if (root.typingReason) {
                root.viewModel.revertReason()
                root.typingReason = false
            } else {
                root.viewModel.close()
            }
        }
        onTrailingTapped: root.viewModel.requestConfirmation()
    }

    OverlapBanner {
        id: overlap

        objectName: "overlapBanner"
        anchors.top: bar.bottom
        title: root.viewModel.overlapText
    }

    Flickable {
        visible: !root.typingReason
        anchors.top: overlap.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 2 * root.inset
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            x: root.inset
            y: root.inset
            width: parent.width - 2 * root.inset

            SwapHeaderView {
                title: qsTr("MY SHIFT TO SWAP")
            }
            DateHeader {
                text: root.viewModel.myShiftDateStr
            }
            // The user's shift in a coworker's row, named "My Shift".
            SwapWithCell {
                objectName: "classicSwapReasonMyShift"
                badged: true
                dayPart: root.viewModel.myShiftDayPart
                employeeName: qsTr("My Shift")
                tappable: false
                showForwardImage: false
                showBottomDivider: false
                time: root.viewModel.myShiftTime
                jobInfo: root.viewModel.myShiftJobInfo
            }
            Rectangle {
                width: parent.width
                height: 20
                color: Theme.disabledTextColor

                Row {
                    height: parent.height

                    Rectangle {
                        width: 20
                        height: parent.height
                        color: "white"
                    }
                    Text {
                        leftPadding: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: "⇅"
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    Text {
                        leftPadding: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Swap With")
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
            }
            DateHeader {
                text: root.viewModel.swapShiftDateStr
            }
            SwapWithCell {
                objectName: "classicSwapReasonTheirShift"
                badged: true
                dayPart: root.viewModel.swapShiftDayPart
                tappable: false
                showForwardImage: false
                showBottomDivider: false
                employeeName: root.viewModel.swappingWithName
                time: root.viewModel.swapShiftTime
                jobInfo: root.viewModel.swapShiftJobInfo
            }
            SwapHeaderView {
                title: qsTr("REASON")
            }
            Repeater {
                model: root.viewModel.reasonTitles

                delegate: KVRowButton {
                    id: reasonRow

                    required property string modelData
                    required property int index
                    readonly property bool isOther: reasonRow.index === MyScheduleSwapWithReasonViewModel.Other

                    objectName: "classicSwapReason" + reasonRow.index
                    width: parent ? parent.width : 0
                    height: 44
                    color: "white"
                    text: reasonRow.modelData
                    Accessible.selected: !reasonRow.isOther && root.viewModel.selectedReason === reasonRow.index
                    onClicked: {
                        root.viewModel.selectedReason = reasonRow.index
                        if (reasonRow.isOther)
                            root.typingReason = true
                    }

                    Text {
                        x: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: reasonRow.modelData
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    Checkmark {
                        checked: !reasonRow.isOther && root.viewModel.selectedReason === reasonRow.index
                    }
                    Text {
                        visible: reasonRow.isOther
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: "›"
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.head4, "regular")
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 20
                        width: parent.width - 20
                    }
                }
            }
        }
    }

    // The typed reason: sent as typed (an empty one too), up to 128 characters.
    Rectangle {
        visible: root.typingReason
        anchors.top: overlap.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: "white"

        ReasonEditor {
            objectName: "classicSwapOtherReason"
            anchors.fill: parent
            radius: 0
            border.width: 0
            text: root.viewModel.otherReason
            onEdited: text => root.viewModel.otherReason = text
        }
    }

    // Up while the request runs; the screen takes no second one meanwhile.
    Basic.BusyIndicator {
        objectName: "classicSwapReasonSpinner"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    component DateHeader: Rectangle {
        property alias text: dateText.text

        width: parent ? parent.width : 0
        height: 33
        color: "white"

        Text {
            id: dateText

            x: 20
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.headerTextColor
            font: Theme.font(Theme.body2, "regular")
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 20
        }
    }
}
