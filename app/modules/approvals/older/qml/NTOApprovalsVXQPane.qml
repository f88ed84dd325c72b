pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails
import Kelvaro.OlderApprovals

// The effective-date pane: who asks, from when to when, the weekdays and thresholds beside the entry in
// force, approve or deny this entry, or approve every pending entry at once.
Rectangle {
    id: root

    required property KVVXQApprovalsDetailViewModel pane
    property bool showsBack: false

    signal back()
    signal denyTapped()

    objectName: "olderVXQPane"
    color: "white"

    component Caption: Text {
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    component Value: Text {
        color: Theme.darkTextColor
        font: Theme.font(Theme.body3, "medium")
        wrapMode: Text.WordWrap
    }

    ApprovalDetailsBar {
        id: bar

        namePrefix: "olderVXQBar"
        title: qsTr("Change Availability")
        showsBack: root.showsBack
        onBack: root.back()
    }

    Flickable {
        visible: root.pane.hasEntry
        anchors.top: bar.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: content.height + 24
        clip: true

        Column {
            id: content

            y: 12
            width: parent.width
            spacing: 6

            Column {
                x: 15
                width: parent.width - 30
                spacing: 4

                Text {
                    objectName: "olderVXQName"
                    text: root.pane.employeeName
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "medium")
                }
                Row {
                    spacing: 4
                    Caption {
                        text: qsTr("Effective:")
                    }
                    Value {
                        objectName: "olderVXQPeriod"
                        text: root.pane.effectivePeriod
                    }
                }
                Row {
                    spacing: 4
                    Caption {
                        text: qsTr("Submitted:")
                    }
                    Value {
                        text: root.pane.createdText
                    }
                }
                Row {
                    spacing: 4
                    width: parent.width
                    Caption {
                        id: reasonCaption

                        text: qsTr("Reason:")
                    }
                    Value {
                        width: parent.width - reasonCaption.width - 4
                        text: root.pane.reasonText
                    }
                }
            }
            Repeater {
                model: root.pane.dayModels

                delegate: DayVxqAvailabilityCellView {
                    required property dayVxqAvailability row

                    width: content.width
                    day: row
                }
            }
            ThresholdSectionView {
                visible: root.pane.showsThresholds
                width: content.width
                items: root.pane.thresholdItems
            }
        }
    }
    // The decisions stay in reach below the comparison, however long it is; without the employee's
    // entries there is nothing to decide on.
    Rectangle {
        id: footer

        objectName: "olderVXQFooter"
        visible: root.pane.hasEntry && !root.pane.loadFailed
        anchors.bottom: parent.bottom
        width: parent.width
        height: visible ? buttons.height + 20 : 0
        color: "white"

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.outlineVariantLight
        }
        Flow {
            id: buttons

            x: 15
            y: 10
            width: parent.width - 30
            spacing: 10

            ApprovalButton {
                objectName: "olderVXQApproveButton"
                text: qsTr("Approve")
                enabled: root.pane.loaded && !root.pane.request.busy
                onClicked: root.pane.approve()
            }
            ApprovalButton {
                objectName: "olderVXQDenyButton"
                text: qsTr("Deny")
                enabled: root.pane.loaded && !root.pane.request.busy
                onClicked: root.denyTapped()
            }
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: root.pane.request.busy
        visible: running
    }
}
