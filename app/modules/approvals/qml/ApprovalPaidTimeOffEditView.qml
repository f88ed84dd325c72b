pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals

// Approving paid time off day by day: the job, a comment, each day's kind, reason and hours, the
// employee's balances and the pay week's total.
Rectangle {
    id: root

    required property ApprovalPaidTimeOffEditViewModel viewModel
    property bool isTextEditorShowed: false

    objectName: "approvalPaidTimeOffEditView"
    color: "white"

    component Caption: Text {
        color: Theme.brandColor
        font: Theme.font(Theme.body3, "regular")
    }

    // A choice among a few texts, shown under the block that opened it.
    KVMenu {
        id: chooser

        // What a chosen option sets: 0 the job, 1 a day's kind, 2 its reason, 3 its hours.
        property int target: 0
        property int day: -1

        objectName: "paidEditChooser"

        function open(at: Item, options: list<string>, target: int, day: int) {
            chooser.target = target
            chooser.day = day
            chooserOptions.model = options
            chooser.popup(at, 0, at.height)
        }

        function choose(value: string) {
            if (chooser.target === 0)
                root.viewModel.pickJob(value)
            else if (chooser.target === 1)
                root.viewModel.pickType(chooser.day, value)
            else if (chooser.target === 2)
                root.viewModel.pickReason(chooser.day, value)
            else
                root.viewModel.pickHours(chooser.day, value)
        }

        Repeater {
            id: chooserOptions

            KVMenuItem {
                required property string modelData
                required property int index

                objectName: "paidEditOption " + modelData
                text: modelData
                onTriggered: chooser.choose(modelData)
            }
        }
    }

    ApprovalDetailsBar {
        id: bar

        namePrefix: "paidEditBar"
        title: root.isTextEditorShowed ? qsTr("Comments") : qsTr("Edit Approval")
        leadingText: qsTr("Cancel")
        trailingText: qsTr("Done")
        trailingEnabled: !root.viewModel.request.busy
        onLeading: {
            if (root.isTextEditorShowed) {
                comment.text = root.viewModel.commentsText
                root.isTextEditorShowed = false
            } else {
                root.viewModel.cancel()
            }
        }
        onTrailing: {
            if (root.isTextEditorShowed) {
                if (root.viewModel.validateComment(comment.text))
                    root.isTextEditorShowed = false
            } else {
                root.viewModel.approve()
            }
        }
    }

    TextArea {
        id: comment

        objectName: "paidEditCommentEditor"
        Accessible.name: qsTr("Comments")
        visible: root.isTextEditorShowed
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        padding: 16
        wrapMode: TextEdit.Wrap
        text: root.viewModel.commentsText
        font: Theme.font(Theme.body1, "regular")
        background: Rectangle {
            color: "white"
        }
        onVisibleChanged: if (visible) forceActiveFocus()
    }

    Flickable {
        visible: !root.isTextEditorShowed
        anchors.top: bar.bottom
        anchors.bottom: total.top
        width: parent.width
        contentHeight: form.height + 16
        clip: true

        Column {
            id: form

            x: 16
            y: 12
            width: parent.width - 32
            spacing: 12

            ApprovalTapBlock {
                id: job

                objectName: "paidEditJob"
                width: parent.width

                Caption {
                    text: qsTr("Job")
                }
                Text {
                    text: root.viewModel.selectedJobName.length > 0 ? root.viewModel.selectedJobName : "Select Job"
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                onClicked: root.viewModel.chooseJob()

                Connections {
                    target: root.viewModel

                    function onJobChooserRequested() { chooser.open(job, root.viewModel.jobNames, 0, -1) }
                }
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
            ApprovalTapBlock {
                objectName: "paidEditComments"
                width: parent.width

                Caption {
                    text: qsTr("Comments")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: root.viewModel.commentsText.length > 0 ? root.viewModel.commentsText : "None listed"
                    color: root.viewModel.commentsText.length > 0 ? Theme.darkTextColor : Theme.lightTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                onClicked: root.isTextEditorShowed = true
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }

            Repeater {
                model: root.viewModel.days

                Column {
                    id: day

                    required property adjustmentTimeOffRow row

                    objectName: "paidEditDay " + day.row.id
                    width: form.width
                    spacing: 10

                    Text {
                        text: day.row.dateStr
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "medium")
                    }
                    Item {
                        width: parent.width
                        height: kind.height

                        Row {
                            spacing: 20

                            ApprovalTapBlock {
                                id: kind

                                objectName: "paidEditType " + day.row.id
                                Caption {
                                    text: qsTr("Type")
                                }
                                Text {
                                    text: day.row.typeText
                                    color: Theme.darkTextColor
                                    font: Theme.font(Theme.body3, "medium")
                                }
                                onClicked: chooser.open(kind, root.viewModel.requestTypes(day.row.id), 1, day.row.id)
                            }
                            ApprovalTapBlock {
                                id: reason

                                visible: day.row.isDefaultTypeSelected
                                Caption {
                                    text: qsTr("Reason")
                                }
                                Text {
                                    text: day.row.reasonText
                                    color: Theme.darkTextColor
                                    font: Theme.font(Theme.body3, "medium")
                                }
                                onClicked: chooser.open(reason, root.viewModel.typeReasons(day.row.id), 2, day.row.id)
                            }
                        }
                        ApprovalTapBlock {
                            id: hours

                            objectName: "paidEditHours " + day.row.id
                            anchors.right: parent.right
                            Caption {
                                text: qsTr("Hours")
                                color: day.row.isDefaultTypeSelected ? Theme.brandColor : Theme.disabledTextColor
                            }
                            Text {
                                text: day.row.hoursText
                                color: day.row.isDefaultTypeSelected ? Theme.darkTextColor : Theme.disabledTextColor
                                font: Theme.font(Theme.body3, "medium")
                            }
                            enabled: day.row.isDefaultTypeSelected
                            onClicked: chooser.open(hours, root.viewModel.hourOptions(), 3, day.row.id)
                        }
                    }
                    KVDivider {
                        width: parent.width
                        color: Theme.outlineVariantLight
                    }
                }
            }

            Column {
                objectName: "paidEditBalances"
                visible: root.viewModel.balanceLines.length > 0
                width: parent.width
                spacing: 2

                Text {
                    text: qsTr("PTO Hours *")
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body2, "medium")
                }
                Repeater {
                    model: root.viewModel.balanceLines

                    Text {
                        required property string modelData

                        text: modelData
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("*Available hours may be less if there is any approved or pending PTO that hasn't been taken yet. The available balance will update once payroll for those days has been processed.")
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "light")
                }
            }
        }
    }

    Rectangle {
        id: total

        objectName: "paidEditTotal"
        visible: !root.isTextEditorShowed
        anchors.bottom: parent.bottom
        width: parent.width
        height: 44
        color: "#F9F9FF"

        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                text: qsTr("Total PTO Hrs for Pay Week:")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                text: root.viewModel.weekDateText
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
        Text {
            objectName: "paidEditTotalHours"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.viewModel.totalHours
            color: Theme.darkTextColor
            font: Theme.font(Theme.body3, "regular")
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: root.viewModel.request.busy
        visible: running
    }

    Component.onCompleted: root.viewModel.loadIfNeeded()
}
