pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals

// Approving paid time off day by day: the job, a comment, each day's kind, reason and hours, the
// employee's balances and the pay week's total. While the balances load or the approval goes, the app's
// activity indicator covers the window (the view model shows it).
Rectangle {
    id: root

    required property ApprovalPaidTimeOffEditViewModel viewModel
    property bool isTextEditorShowed: false
    property string navigationTitle: qsTr("Edit Approval")

    // What the open wheel chooses: 0 the job, 1 a day's kind, 2 its reason, 3 its hours; and for which day.
    property int wheelTarget: 0
    property int wheelDay: -1
    // The tapped block, which a tablet's wheel stands beside.
    property Item wheelFrom: null

    objectName: "approvalPaidTimeOffEditView"
    color: "white"
    clip: true

    component Caption: Text {
        color: Theme.brandColor
        font: Theme.font(Theme.body3, "regular")
    }

    // A tap on a block opens its wheel on the value the block shows; "Cancel" keeps that value.
    function openWheel(options: list<string>, shown: string, target: int, day: int, from: Item) {
        root.wheelTarget = target
        root.wheelDay = day
        root.wheelFrom = from
        wheel.options = options
        if (shown.length > 0)
            wheel.selectedOption = shown
        else
            wheel.clearSelectedOption()
        wheel.isPresented = true
    }

    // The job's wheel opens on the chosen job, or on the first before one is chosen.
    Connections {
        target: root.viewModel

        function onJobChooserRequested() {
            const jobs = root.viewModel.jobNames
            root.openWheel(jobs, root.viewModel.selectedJobName.length > 0 ? root.viewModel.selectedJobName : jobs[0],
                           0, -1, jobBlock)
        }
    }

    function closeEditor() {
        root.isTextEditorShowed = false
        comment.focus = false
        root.navigationTitle = qsTr("Edit Approval")
    }

    PickerSheetModel {
        id: wheel

        onCancelTapped: wheel.isPresented = false
        onDoneTapped: {
            const chosen = wheel.hasSelectedOption ? wheel.selectedOption : ""
            if (root.wheelTarget === 3) {
                // Refused hours keep the day's old ones and the wheel open; the alert says why.
                if (chosen.length === 0 || !root.viewModel.pickHours(root.wheelDay, chosen))
                    return
            } else if (wheel.hasSelectedOption) {
                if (root.wheelTarget === 0)
                    root.viewModel.pickJob(chosen)
                else if (root.wheelTarget === 1)
                    root.viewModel.pickType(root.wheelDay, chosen)
                else
                    root.viewModel.pickReason(root.wheelDay, chosen)
            }
            wheel.isPresented = false
        }
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.navigationTitle
        leadingTitle: qsTr("Cancel")
        trailingTitle: qsTr("Done")
        leadingName: "paidEditBarLeading"
        trailingName: "paidEditBarTrailing"
        onLeadingTapped: {
            if (root.isTextEditorShowed) {
                root.closeEditor()
                comment.text = root.viewModel.commentsText
            } else {
                root.viewModel.cancel()
            }
        }
        onTrailingTapped: {
            if (root.isTextEditorShowed) {
                if (root.viewModel.validateComment(comment.text))
                    root.closeEditor()
            } else {
                root.viewModel.approve()
            }
        }
    }

    // The comment editor slides in from the trailing edge, the form out to the leading one.
    TextArea {
        id: comment

        objectName: "paidEditCommentEditor"
        Accessible.name: qsTr("Comments")
        x: root.isTextEditorShowed ? 0 : root.width
        visible: x < root.width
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
        // The keyboard comes up as soon as the editor does.
        onVisibleChanged: {
            if (visible && root.isTextEditorShowed) {
                cursorPosition = length
                forceActiveFocus()
            }
        }
        Behavior on x {
            NumberAnimation {
                duration: 250
                easing.type: Easing.InOutQuad
            }
        }
    }

    Column {
        id: content

        objectName: "paidEditForm"
        x: root.isTextEditorShowed ? -root.width : 0
        visible: x > -root.width
        anchors.top: bar.bottom
        width: parent.width
        Behavior on x {
            NumberAnimation {
                duration: 250
                easing.type: Easing.InOutQuad
            }
        }

        Column {
            id: heading

            x: 16
            topPadding: 12
            width: parent.width - 32
            spacing: 12

            ApprovalTapBlock {
                id: jobBlock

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
                    bottomPadding: 40
                }
                onClicked: {
                    root.navigationTitle = qsTr("Comments")
                    comment.text = root.viewModel.commentsText
                    root.isTextEditorShowed = true
                }
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }

        // As tall as its rows need and no taller, so the totals follow right below; it scrolls only when the
        // screen is shorter than that.
        Flickable {
            id: list

            objectName: "paidEditList"
            width: parent.width
            height: Math.max(0, Math.min(contentHeight, root.height - bar.height - heading.height - total.height))
            contentHeight: days.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: days

                x: 16
                topPadding: 12
                bottomPadding: 12
                width: list.width - 32
                spacing: 12

                Repeater {
                    model: root.viewModel.days

                    Column {
                        id: day

                        required property adjustmentTimeOffRow row

                        objectName: "paidEditDay " + day.row.id
                        width: days.width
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
                                    onClicked: root.openWheel(root.viewModel.requestTypes(day.row.id),
                                                              day.row.selectedRequestType, 1, day.row.id, kind)
                                }
                                ApprovalTapBlock {
                                    id: reasonBlock

                                    objectName: "paidEditReason " + day.row.id
                                    visible: day.row.isDefaultTypeSelected
                                    Caption {
                                        text: qsTr("Reason")
                                    }
                                    Text {
                                        text: day.row.reasonText
                                        color: Theme.darkTextColor
                                        font: Theme.font(Theme.body3, "medium")
                                    }
                                    onClicked: root.openWheel(root.viewModel.typeReasons(day.row.id),
                                                              day.row.selectedTypeReason, 2, day.row.id, reasonBlock)
                                }
                            }
                            ApprovalTapBlock {
                                id: hoursBlock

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
                                onClicked: root.openWheel(root.viewModel.hourOptions(), day.row.selectedHours, 3,
                                                          day.row.id, hoursBlock)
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
                    visible: root.viewModel.isPTOBalancesShown
                    width: parent.width
                    spacing: 2

                    Text {
                        text: qsTr("PTO Hours *")
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body2, "medium")
                    }
                    Repeater {
                        model: root.viewModel.ptoBalancesModels

                        Row {
                            id: balance

                            required property ptoBalancesModel row
                            required property int index

                            objectName: "paidEditBalance " + balance.index
                            spacing: 4

                            Text {
                                text: balance.row.description
                                color: Theme.darkTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                            Text {
                                text: qsTr("-")
                                color: Theme.darkTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                            Text {
                                text: balance.row.hours
                                color: Theme.lightTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                            Text {
                                text: qsTr("hours")
                                color: Theme.lightTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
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
            width: parent.width
            height: 45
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
                    objectName: "paidEditWeek"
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
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }

    // The kit's presented wheel: nothing beneath it takes a tap while it shows.
    PickerPresentationModifier {
        presentationName: "paidEditWheel"
        model: wheel
        isPad: root.viewModel.isPad
        anchorItem: root.wheelFrom ?? root
    }

    // Each appearance loads until a first load has succeeded.
    onVisibleChanged: if (visible) root.viewModel.loadIfNeeded()
    Component.onCompleted: root.viewModel.loadIfNeeded()
}
