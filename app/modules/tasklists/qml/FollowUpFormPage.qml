pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// The follow-up form: subject (50 characters), assignee and due date for its creator, the status cycled
// by a tap, comments, and up to ten photos. Save hands the follow-up to the synchronizer.
Rectangle {
    id: root

    required property TaskListFollowUpsController followUps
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
        enabled: root.followUps.viewerIndex < 0 && !root.followUps.noActionQuestionShown

        StyledButton {
            objectName: "followUpFormCancel"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Cancel")
            onClicked: root.followUps.cancel()
        }
        Text {
            anchors.centerIn: parent
            text: root.followUps.formIsNew ? qsTranslate("Localizable", "New Follow Up")
                                           : qsTranslate("Localizable", "Edit Follow Up")
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        StyledButton {
            objectName: "followUpFormSave"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.followUps.canSave
            text: qsTranslate("Localizable", "Save")
            onClicked: {
                root.forceActiveFocus()
                root.followUps.save()
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Flickable {
        objectName: "followUpFormFields"
        enabled: root.followUps.viewerIndex < 0 && !root.followUps.noActionQuestionShown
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
                visible: root.followUps.formTriggered
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                text: qsTranslate("Localizable", "The answer submitted for this task requires that additional action be taken.")
                      + " <b>" + qsTranslate("Localizable", "A comment has been added to this follow up.") + "</b>"
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
            }
            Text {
                width: parent.width
                text: root.followUps.formTaskText
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Text {
                objectName: "followUpFormCreatedBy"
                width: parent.width
                text: qsTranslate("Localizable", "Created By:") + " " + root.followUps.formCreatedBy
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Text {
                objectName: "followUpFormCreated"
                width: parent.width
                visible: root.followUps.formCreatedText.length > 0
                text: qsTranslate("Localizable", "Created Date:") + " " + root.followUps.formCreatedText
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }

            Text {
                text: qsTranslate("Localizable", "Subject")
                font: Theme.font(Theme.body3, "medium")
                color: root.followUps.canEditFields ? Theme.blueTextColor : Theme.disabledTextColor
            }
            TextField {
                id: subjectField

                objectName: "followUpFormSubject"
                Accessible.name: qsTranslate("Localizable", "Subject")
                width: parent.width
                text: root.followUps.formSubject
                enabled: root.followUps.canEditFields
                maximumLength: 50
                font: Theme.font(Theme.body1, "regular")
                color: enabled ? Theme.darkTextColor : Theme.disabledTextColor
                onTextEdited: {
                    const kept = root.followUps.setSubject(text)
                    if (kept !== text)
                        text = kept
                }
                onAccepted: root.forceActiveFocus()
            }

            Text {
                text: qsTranslate("Localizable", "Assigned To")
                font: Theme.font(Theme.body3, "medium")
                color: root.followUps.canEditFields ? Theme.blueTextColor : Theme.disabledTextColor
            }
            ComboBox {
                objectName: "followUpFormAssignee"
                width: parent.width
                enabled: root.followUps.canEditFields && root.followUps.assigneeChoices.length > 0
                model: root.followUps.assigneeChoices
                displayText: root.followUps.formAssignee
                onActivated: index => root.followUps.chooseAssignee(index)
            }

            Text {
                text: qsTranslate("Localizable", "Due Date")
                font: Theme.font(Theme.body3, "medium")
                color: root.followUps.canEditFields ? Theme.blueTextColor : Theme.disabledTextColor
            }
            Text {
                objectName: "followUpFormDue"
                text: root.followUps.formDueText
                font: Theme.font(Theme.body1, "regular")
                color: Theme.darkTextColor
            }
            Row {
                spacing: 8
                visible: root.followUps.canEditFields

                Repeater {
                    model: [["-1d", -1, 0], ["+1d", 1, 0], ["-1h", 0, -1], ["+1h", 0, 1]]

                    StyledButton {
                        id: step

                        required property var modelData

                        objectName: "followUpFormDue " + step.modelData[0]
                        enabled: root.followUps.canEditFields
                        buttonStyle: MediumEmphasisButtonStyle {}
                        text: step.modelData[0]
                        onClicked: root.followUps.moveDueDate(step.modelData[1], step.modelData[2])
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
                    text: root.followUps.formStatusText
                    font: Theme.font(Theme.body1, "medium")
                    color: root.followUps.formStatus === 0 ? Theme.orangeBackgroundColor
                         : root.followUps.formStatus === 1 ? Theme.darkTextColor : Theme.blueTextColor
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
                    text: root.followUps.formStatusText + ", " + qsTranslate("Localizable", "Tap to change")
                    onClicked: root.followUps.cycleStatus()
                }
            }

            Text {
                text: qsTranslate("Localizable", "Comments")
                font: Theme.font(Theme.body3, "medium")
                color: Theme.blueTextColor
            }
            Repeater {
                model: root.followUps.formComments

                Text {
                    required property string modelData

                    width: fields.width
                    wrapMode: Text.WordWrap
                    text: modelData
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
            }
            Text {
                visible: root.followUps.formComments.length === 0
                text: qsTranslate("Localizable", "No comments yet")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.lightTextColor
            }
            Row {
                width: parent.width
                spacing: 8
                visible: root.followUps.canAddToFollowUp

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
                        root.followUps.addComment(commentField.text)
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
                    visible: root.followUps.canAddToFollowUp
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "Add Photo")
                    onClicked: root.followUps.choosePhoto()
                }
            }
            Grid {
                columns: root.isPad ? 5 : 3
                spacing: 8

                Repeater {
                    model: root.followUps.formPhotos

                    KVRowButton {
                        id: photo

                        required property string modelData
                        required property int index

                        objectName: "followUpFormPhoto " + photo.index
                        width: 88
                        height: 88
                        color: "#E2E2E2"
                        text: qsTranslate("Localizable", "Photo") + " " + (photo.index + 1)
                        onClicked: root.followUps.openPhotoViewer(photo.index)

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
                            visible: root.followUps.canAddToFollowUp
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
                                onClicked: root.followUps.removePhoto(photo.index)
                            }
                        }
                    }
                }
            }
            Text {
                visible: root.followUps.formPhotos.length === 0
                text: qsTranslate("Localizable", "No photos")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.lightTextColor
            }

            // Only its creator deletes a follow-up the server holds.
            StyledButton {
                objectName: "followUpFormDelete"
                visible: root.followUps.canDeleteFollowUp
                buttonStyle: MediumEmphasisButtonStyle {}
                text: qsTranslate("Localizable", "Delete Follow Up")
                onClicked: root.followUps.deleteFormFollowUp()
            }
        }
    }

    // One photo over the form; the form beneath takes no touch while it shows.
    Rectangle {
        objectName: "followUpPhotoViewer"
        anchors.fill: parent
        visible: root.followUps.viewerIndex >= 0
        color: "black"
        z: 4

        MouseArea {
            anchors.fill: parent
        }
        Image {
            id: viewerImage

            objectName: "followUpPhotoViewerImage"
            anchors.fill: parent
            anchors.topMargin: 52
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: root.followUps.viewerSource
        }
        Text {
            anchors.centerIn: parent
            visible: viewerImage.status !== Image.Ready
            text: viewerImage.status === Image.Loading ? qsTranslate("Localizable", "Loading…")
                                                       : qsTranslate("Localizable", "This photo cannot be shown")
            font: Theme.font(Theme.body2, "regular")
            color: "white"
        }
        StyledButton {
            objectName: "followUpPhotoViewerClose"
            x: 8
            y: 8
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Done")
            onClicked: root.followUps.closePhotoViewer()
        }
    }

    // Cancel of a form a value opened: no follow-up means a comment on the task instead.
    Rectangle {
        objectName: "followUpNoActionQuestion"
        anchors.fill: parent
        visible: root.followUps.noActionQuestionShown
        color: Qt.rgba(0, 0, 0, 0.35)
        z: 5

        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            height: questionColumn.implicitHeight + 32
            radius: 10

            Column {
                id: questionColumn

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Text {
                    objectName: "followUpNoActionQuestionText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTranslate("Localizable", "If no action is taken, a comment will be added to the task about your decision. Are you sure you don't want to take any action?")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12

                    StyledButton {
                        objectName: "followUpNoActionKeep"
                        buttonStyle: MediumEmphasisButtonStyle {}
                        text: qsTranslate("Localizable", "Cancel")
                        onClicked: root.followUps.keepForm()
                    }
                    StyledButton {
                        objectName: "followUpNoActionTake"
                        text: qsTranslate("Localizable", "Take No Action")
                        onClicked: root.followUps.takeNoAction()
                    }
                }
            }
        }
    }

    // The form's one-button alerts (the photo limit, a picture that cannot be read).
    Rectangle {
        objectName: "followUpsAlert"
        anchors.fill: parent
        visible: root.followUps.alertText.length > 0
        color: Qt.rgba(0, 0, 0, 0.35)
        z: 5

        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            height: alertColumn.implicitHeight + 32
            radius: 10

            Column {
                id: alertColumn

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Text {
                    objectName: "followUpsAlertText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: root.followUps.alertText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                StyledButton {
                    objectName: "followUpsAlertOk"
                    anchors.right: parent.right
                    text: qsTranslate("Localizable", "OK")
                    onClicked: root.followUps.dismissAlert()
                }
            }
        }
    }
}
