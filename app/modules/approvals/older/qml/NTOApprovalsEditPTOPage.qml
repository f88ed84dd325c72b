pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.OlderApprovals
import Kelvaro.TimeOff

// The paid-time-off editor: the job, a reason, each requested day paid or unpaid with its type and
// hours, the employee's balances and the paid hours of each pay week.
Rectangle {
    id: root

    required property NTOApprovalsEditPTOViewModel editor
    // The day whose paid or unpaid menu is open; -1 for none.
    property int paidMenuDay: -1
    readonly property color unpaidColor: "#555555"

    signal reasonTapped()

    objectName: "olderEditPTOPage"
    color: "white"

    component Caption: Text {
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    component Value: Text {
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "medium")
        wrapMode: Text.WordWrap
    }
    component Divider: Rectangle {
        height: 1
        color: Theme.outlineVariantLight
    }

    ApprovalDetailsBar {
        id: bar

        namePrefix: "olderEditBar"
        title: qsTr("Approve Paid Time Off")
        leadingText: qsTr("Cancel")
        trailingText: qsTr("Done")
        trailingEnabled: root.editor.loaded && !root.editor.request.busy
        onLeading: root.editor.cancel()
        onTrailing: root.editor.done()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 24
        clip: true

        Column {
            id: content

            width: parent.width

            Item {
                width: content.width
                height: 80

                Column {
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Caption {
                        text: qsTr("Job")
                    }
                    KVComboBox {
                        id: job

                        objectName: "olderEditJob"
                        width: content.width - 30
                        model: root.editor.jobNames
                        displayText: root.editor.jobText
                        onActivated: index => root.editor.pickJob(index)
                    }
                }
                // An employee without jobs has nothing to choose: the tap tells so.
                KVRowButton {
                    objectName: "olderEditNoJobs"
                    anchors.fill: parent
                    visible: root.editor.jobNames.length === 0
                    pressedColor: "transparent"
                    text: qsTr("Job") + ", " + root.editor.jobText
                    onClicked: root.editor.pickJob(-1)
                }
            }
            Divider {
                width: content.width
            }
            Item {
                width: content.width
                height: 140

                Column {
                    x: 15
                    y: 12
                    width: parent.width - 30
                    spacing: 4

                    Caption {
                        text: qsTr("Reason")
                    }
                    Value {
                        objectName: "olderEditReason"
                        width: parent.width
                        text: root.editor.reason.length > 0 ? root.editor.reason : qsTr("Add a reason")
                        color: root.editor.reason.length > 0 ? Theme.darkTextColor : Theme.lightTextColor
                        maximumLineCount: 5
                        elide: Text.ElideRight
                    }
                }
                KVRowButton {
                    objectName: "olderEditReasonTap"
                    anchors.fill: parent
                    pressedColor: "transparent"
                    text: qsTr("Reason") + ", " + (root.editor.reason.length > 0 ? root.editor.reason : qsTr("Add a reason"))
                    onClicked: root.reasonTapped()
                }
            }
            Divider {
                width: content.width
            }
            Repeater {
                model: root.editor.days

                delegate: Column {
                    id: day

                    required property ntoApprovalsDateRow row

                    width: content.width

                    Item {
                        width: day.width
                        height: dayColumn.height + 16

                        Column {
                            id: dayColumn

                            x: 15
                            y: 8
                            spacing: 4

                            Value {
                                text: day.row.dateText
                            }
                            Flow {
                                width: day.width - 30
                                spacing: 12

                                // Paid or unpaid is chosen from a short menu opened on the day's kind.
                                KVRowButton {
                                    objectName: "olderEditPaid" + day.row.index
                                    width: paidText.implicitWidth + 16
                                    height: 48
                                    pressedColor: Theme.selectedRowColor
                                    text: day.row.approvalTypeText
                                    onClicked: root.paidMenuDay = day.row.index

                                    Text {
                                        id: paidText

                                        objectName: "olderEditPaidText" + day.row.index
                                        anchors.verticalCenter: parent.verticalCenter
                                        x: 8
                                        text: day.row.approvalTypeText
                                        color: Theme.kvBlueBrandColor
                                        font: Theme.font(Theme.body2, "medium")
                                    }
                                }
                                Column {
                                    visible: day.row.canChooseType
                                    spacing: 2

                                    Text {
                                        objectName: "olderEditTypeHeader" + day.row.index
                                        text: qsTr("Type")
                                        color: day.row.paid ? Theme.kvBlueBrandColor : root.unpaidColor
                                        font: Theme.font(Theme.body3, "regular")
                                    }
                                    KVComboBox {
                                        objectName: "olderEditType" + day.row.index
                                        width: 150
                                        model: root.editor.typeNames
                                        // The day's own type is the one chosen when the list opens; the first
                                        // when it is not offered.
                                        currentIndex: Math.max(0, root.editor.typeIndex(day.row.typeName))
                                        displayText: day.row.typeName
                                        onActivated: index => root.editor.pickType(day.row.index, textAt(index))
                                    }
                                }
                                Column {
                                    spacing: 2

                                    Text {
                                        objectName: "olderEditHoursHeader" + day.row.index
                                        text: qsTr("Hours")
                                        color: day.row.paid ? Theme.kvBlueBrandColor : root.unpaidColor
                                        font: Theme.font(Theme.body3, "regular")
                                    }
                                    KVComboBox {
                                        id: hours

                                        objectName: "olderEditHours" + day.row.index
                                        width: 80
                                        enabled: day.row.paid
                                        model: 24
                                        // The day's hours are chosen when the list opens; the first with none.
                                        currentIndex: Math.max(0, Number(day.row.hoursText) - 1)
                                        displayText: day.row.hoursText
                                        delegate: ItemDelegate {
                                            required property int index

                                            width: hours.width
                                            text: String(index + 1)
                                        }
                                        onActivated: index => {
                                            root.editor.pickHours(day.row.index, index + 1)
                                            // Refused hours leave the day's own chosen for the next opening.
                                            hours.currentIndex = Qt.binding(() => Math.max(0, Number(day.row.hoursText) - 1))
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Divider {
                        width: day.width
                    }
                }
            }
            // The app's balance block, as the request form shows it: full width, at least 100 high.
            PTOBalanceBlock {
                objectName: "olderEditBalances"
                width: content.width
                height: Math.max(100, implicitHeight)
                visible: root.editor.balanceCount > 0
                balances: root.editor.balances
            }
            Repeater {
                model: root.editor.weeks

                delegate: Rectangle {
                    id: week

                    required property ntoApprovalsWeekRow row
                    required property int index

                    objectName: "olderEditWeek" + week.index
                    width: content.width
                    height: 41
                    color: Theme.lightGrayBackgroundColor

                    Caption {
                        x: 15
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Total PTO Hrs for Pay Week:") + " " + week.row.weekText
                    }
                    Value {
                        objectName: "olderEditWeekHours" + week.index
                        anchors.right: parent.right
                        anchors.rightMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        text: week.row.hoursText
                    }
                }
            }
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: root.editor.request.busy
        visible: running
    }

    // A day paid or unpaid: unpaid leaves its type behind and it is not booked.
    ActionMenu {
        objectName: "olderEditPaidMenu"
        shown: root.paidMenuDay >= 0
        cancelName: "olderEditPaidCancel"
        onDismissed: root.paidMenuDay = -1

        ActionMenuEntry {
            objectName: "olderEditPaidChoice"
            text: qsTr("Paid Time Off")
            onClicked: {
                const chosen = root.paidMenuDay
                root.paidMenuDay = -1
                root.editor.setPaid(chosen, true)
            }
        }
        ActionMenuEntry {
            objectName: "olderEditUnpaidChoice"
            text: root.editor.unpaidText
            onClicked: {
                const chosen = root.paidMenuDay
                root.paidMenuDay = -1
                root.editor.setPaid(chosen, false)
            }
        }
    }
}
