pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The follow-up form: subject (50 characters), assignee and due date for its creator, the status cycled
// by a tap, comments, and up to ten photos. Save hands the follow-up to the synchronizer.
Rectangle {
    id: root

    required property TaskListFollowUpFormController form
    required property bool isPad

    objectName: "followUpForm"
    color: Theme.lightGrayBackgroundColor

    // Touches inside the form stay in it.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"
        enabled: root.form.viewerIndex < 0 && !root.form.noActionQuestionShown

        StyledButton {
            objectName: "followUpFormCancel"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Cancel")
            onClicked: root.form.cancel()
        }
        // "Follow Up", new or not; a form a value opened is titled by what it does.
        Text {
            objectName: "followUpFormTitle"
            anchors.centerIn: parent
            text: root.form.formTriggeredCreation ? qsTranslate("Localizable", "Create Follow Up")
                  : root.form.formTriggered ? qsTranslate("Localizable", "Edit Follow Up")
                  : qsTranslate("Localizable", "Follow Up")
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        StyledButton {
            objectName: "followUpFormSave"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.form.canSave
            text: qsTranslate("Localizable", "Done")
            onClicked: {
                root.forceActiveFocus()
                root.form.save()
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Flickable {
        objectName: "followUpFormFields"
        enabled: root.form.viewerIndex < 0 && !root.form.noActionQuestionShown
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: fields.implicitHeight + 32
        clip: true

        Column {
            id: fields

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            // Why the form opened by itself: the answer given calls for more.
            Text {
                objectName: "followUpFormTriggered"
                width: parent.width
                visible: root.form.formTriggered
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                text: qsTranslate("Localizable", "The answer submitted for this task requires that additional action be taken.")
                      + " <b>" + (root.form.formTriggeredCreation
                                  ? qsTranslate("Localizable", "Please create a follow up to complete this task.")
                                  : qsTranslate("Localizable", "A comment has been added to this follow up.")) + "</b>"
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
            }
            Text {
                width: parent.width
                text: root.form.formTaskText
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Text {
                objectName: "followUpFormCreatedBy"
                width: parent.width
                text: qsTranslate("Localizable", "Created By:") + " " + root.form.formCreatedBy
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Text {
                objectName: "followUpFormCreated"
                width: parent.width
                visible: root.form.formCreatedText.length > 0
                text: qsTranslate("Localizable", "Created Date:") + " " + root.form.formCreatedText
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }

            Text {
                text: qsTranslate("Localizable", "Subject")
                font: Theme.font(Theme.body3, "medium")
                color: root.form.canEditFields ? Theme.blueTextColor : Theme.disabledTextColor
            }
            TextField {
                id: subjectField

                objectName: "followUpFormSubject"
                Accessible.name: qsTranslate("Localizable", "Subject")
                width: parent.width
                text: root.form.formSubject
                enabled: root.form.canEditFields
                maximumLength: 50
                font: Theme.font(Theme.body1, "regular")
                color: enabled ? Theme.darkTextColor : Theme.disabledTextColor
                onTextEdited: {
                    const kept = root.form.setSubject(text)
                    if (kept !== text)
                        text = kept
                }
                onAccepted: root.forceActiveFocus()
            }

            Text {
                text: qsTranslate("Localizable", "Assigned To")
                font: Theme.font(Theme.body3, "medium")
                color: root.form.canEditFields ? Theme.blueTextColor : Theme.disabledTextColor
            }
            KVComboBox {
                objectName: "followUpFormAssignee"
                width: parent.width
                Accessible.name: qsTranslate("Localizable", "Assigned To") + ", " + displayText
                enabled: root.form.canEditFields && root.form.assigneeChoices.length > 0
                model: root.form.assigneeChoices
                displayText: root.form.formAssignee
                onActivated: index => root.form.chooseAssignee(index)
            }

            Text {
                text: qsTranslate("Localizable", "Due Date")
                font: Theme.font(Theme.body3, "medium")
                color: root.form.canEditFields ? Theme.blueTextColor : Theme.disabledTextColor
            }
            // The due date and time at the store; its raiser opens the due-date picker on it.
            Rectangle {
                width: parent.width
                height: 44
                radius: 6
                color: "white"

                Text {
                    objectName: "followUpFormDue"
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.form.formDueText
                    font: Theme.font(Theme.body1, "regular")
                    color: root.form.canEditFields ? Theme.darkTextColor : Theme.disabledTextColor
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.form.canEditFields
                    text: "\u203a"
                    font: Theme.font(Theme.head3, "regular")
                    color: Theme.lightTextColor
                }
                PlainButton {
                    objectName: "followUpFormDueButton"
                    anchors.fill: parent
                    enabled: root.form.canEditFields
                    text: qsTranslate("Localizable", "Due Date") + ", " + root.form.formDueText
                    onClicked: {
                        root.forceActiveFocus()
                        root.form.openDueDatePicker()
                    }
                }
            }

            Text {
                text: qsTranslate("Localizable", "Status")
                font: Theme.font(Theme.body3, "medium")
                color: Theme.blueTextColor
            }
            Rectangle {
                objectName: "followUpFormStatus"
                width: parent.width
                height: 44
                radius: 6
                color: "white"

                Text {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.form.formStatusText
                    font: Theme.font(Theme.body1, "medium")
                    color: root.form.formStatus === 0 ? Theme.orangeBackgroundColor
                         : root.form.formStatus === 1 ? Theme.darkTextColor : Theme.blueTextColor
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "Tap to change")
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
                PlainButton {
                    anchors.fill: parent
                    text: root.form.formStatusText + ", " + qsTranslate("Localizable", "Tap to change")
                    onClicked: root.form.cycleStatus()
                }
            }

            // The comments in the shared header and rows, across the form's margins.
            KVCommentsSectionHeaderView {
                objectName: "followUpFormCommentsHeader"
                x: -fields.x
                width: fields.width + 2 * fields.x
                isPad: root.isPad
                title: qsTranslate("Localizable", "Comments")
            }
            Repeater {
                model: root.form.formCommentRows

                KVCommentTableViewCell {
                    id: formComment

                    required property var modelData
                    required property int index

                    objectName: "followUpFormCommentRow " + formComment.index
                    x: -fields.x
                    width: fields.width + 2 * fields.x
                    isPad: root.isPad
                    commenterName: formComment.modelData.owner
                    commentBody: formComment.modelData.text
                    commentDate: formComment.modelData.date
                }
            }
            KVNoCommentsTableViewCell {
                objectName: "followUpFormNoComments"
                x: -fields.x
                width: fields.width + 2 * fields.x
                visible: root.form.formComments.length === 0
                isPad: root.isPad
                model: root.form.noCommentsCell
            }
            Row {
                width: parent.width
                spacing: 8
                visible: root.form.canAddToFollowUp

                TextField {
                    id: commentField

                    objectName: "followUpFormComment"
                    width: parent.width - addComment.width - 8
                    placeholderText: qsTranslate("Localizable", "Add a comment")
                    Accessible.name: commentField.placeholderText
                    font: Theme.font(Theme.body2, "regular")
                }
                StyledButton {
                    id: addComment

                    objectName: "followUpFormAddComment"
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "Add")
                    onClicked: {
                        root.form.addComment(commentField.text)
                        commentField.text = ""
                    }
                }
            }

            Row {
                spacing: 12

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "Photos")
                    font: Theme.font(Theme.body3, "medium")
                    color: Theme.blueTextColor
                }
                StyledButton {
                    objectName: "followUpFormAddPhoto"
                    visible: root.form.canAddToFollowUp
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "Add Photo")
                    onClicked: root.form.choosePhoto()
                }
            }
            Grid {
                columns: root.isPad ? 5 : 3
                spacing: 8

                Repeater {
                    model: root.form.formPhotos

                    KVRowButton {
                        id: photo

                        required property string modelData
                        required property int index

                        objectName: "followUpFormPhoto " + photo.index
                        width: 88
                        height: 88
                        color: "#E2E2E2"
                        text: qsTranslate("Localizable", "Photo") + " " + (photo.index + 1)
                        onClicked: root.form.openPhotoViewer(photo.index)

                        Image {
                            anchors.fill: parent
                            visible: photo.modelData.length > 0
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            source: photo.modelData
                            sourceSize.width: 176
                        }
                        // An address the app does not read.
                        Text {
                            anchors.centerIn: parent
                            visible: photo.modelData.length === 0
                            text: "?"
                            font: Theme.font(Theme.head3, "bold")
                            color: Theme.lightTextColor
                        }
                        Rectangle {
                            objectName: "followUpFormRemovePhoto " + photo.index
                            visible: root.form.canAddToFollowUp
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 4
                            width: 22
                            height: 22
                            radius: 11
                            color: Qt.rgba(0, 0, 0, 0.55)

                            Text {
                                anchors.centerIn: parent
                                text: "\u00d7"
                                font: Theme.font(Theme.body2, "bold")
                                color: "white"
                            }
                            PlainButton {
                                anchors.fill: parent
                                text: qsTranslate("Localizable", "Remove") + " " + qsTranslate("Localizable", "Photo") + " " + (photo.index + 1)
                                onClicked: root.form.removePhoto(photo.index)
                            }
                        }
                    }
                }
            }
            Text {
                visible: root.form.formPhotos.length === 0
                text: qsTranslate("Localizable", "No photos")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.lightTextColor
            }

            // Only its creator deletes a follow-up the server holds.
            StyledButton {
                objectName: "followUpFormDelete"
                visible: root.form.canDeleteFollowUp
                buttonStyle: MediumEmphasisButtonStyle {}
                text: qsTranslate("Localizable", "Delete Follow Up")
                onClicked: root.form.requestDelete()
            }
        }
    }

    // The due-date picker covers the form while it is open, made afresh each time.
    Loader {
        id: duePicker

        function load() {
            if (root.form.dueDatePicker)
                duePicker.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/DatePickerPage.qml",
                    {controller: root.form.dueDatePicker})
            else
                duePicker.source = ""
        }

        anchors.fill: parent
        z: 3
        Component.onCompleted: duePicker.load()

        Connections {
            target: root.form

            function onDueDatePickerChanged() {
                duePicker.load()
            }
        }
    }

    // The form's photos, one at a time, paged, in the shared viewer; the form beneath takes no touch meanwhile.
    PhotoViewerView {
        anchors.fill: parent
        z: 4
        photos: root.form.attachments
        namePrefix: "followUp"
    }

    // Delete asks first: "Delete" or "Cancel" from the foot of a phone, "Delete" alone in a tablet's small menu
    // (a tap beside it keeps the follow-up).
    SheetPopup {
        isPad: root.isPad
        visible: root.form.deleteConfirmOpen
        height: deleteColumn.implicitHeight
        width: !parent ? 0 : root.isPad ? 320 : parent.width
        y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.form.cancelDelete()

        Column {
            id: deleteColumn

            width: parent.width

            Repeater {
                model: root.isPad ? [qsTranslate("Localizable", "Delete")]
                                  : [qsTranslate("Localizable", "Delete"), qsTranslate("Localizable", "Cancel")]

                KVRowButton {
                    id: answer

                    required property string modelData
                    required property int index

                    objectName: answer.index === 0 ? "followUpFormConfirmDelete" : "followUpFormCancelDelete"
                    width: deleteColumn.width
                    height: 52
                    color: "white"
                    text: answer.modelData
                    onClicked: {
                        if (answer.index === 0)
                            root.form.confirmDelete()
                        else
                            root.form.cancelDelete()
                    }

                    Text {
                        anchors.centerIn: parent
                        text: answer.modelData
                        font: Theme.font(Theme.body1, answer.index === 1 ? "bold" : "regular")
                        color: answer.index === 0 ? Theme.redTextColor : Theme.kvBlueBrandColor
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }
    }

    // While a picked photo is being stored: the spinner, and the page beneath takes no touch.
    BusyCover {
        objectName: "followUpFormBusy"
        z: 5
        veilColor: Qt.rgba(1, 1, 1, 0.4)
        shown: root.form.busy

        KVRefreshView {
            progress: 0
            isSpining: true
        }
    }

    // The form's alerts: the photo limit, a picture that cannot be read, and the question Cancel asks of a form
    // a value opened.
    AlertView {
        presenter: root.form.alerts
    }

    // The pictures the device holds, to add one to the follow-up.
    SheetPopup {
        isPad: root.isPad
        visible: root.form.photoChooserOpen
        onDismissed: root.form.closePhotoChooser()

        Rectangle {
            anchors.fill: parent
            color: "white"

            TaskListPageBar {
                id: chooserBar

                width: parent.width
                title: qsTranslate("Localizable", "Choose a Photo")
                backName: "followUpPhotoChooserBack"
                onBack: root.form.closePhotoChooser()
            }
            Text {
                anchors.centerIn: parent
                visible: root.form.photoChoices.length === 0
                text: qsTranslate("Localizable", "No pictures on this device")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.lightTextColor
            }
            GridView {
                id: photoGrid

                anchors.top: chooserBar.bottom
                anchors.bottom: parent.bottom
                anchors.margins: 8
                width: parent.width
                clip: true
                cellWidth: width / (root.isPad ? 5 : 3)
                cellHeight: cellWidth
                model: root.form.photoChoices
                delegate: Image {
                    id: choiceImage

                    required property string modelData
                    required property int index

                    objectName: "followUpPhotoChoice " + index
                    width: photoGrid.cellWidth - 6
                    height: width
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    source: modelData
                    sourceSize.width: 200

                    PlainButton {
                        anchors.fill: parent
                        text: qsTranslate("Localizable", "Photo") + " " + (choiceImage.index + 1)
                        onClicked: root.form.pickPhoto(choiceImage.index)
                    }
                }
            }
        }
    }
}
