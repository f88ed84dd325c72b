pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.ToDos

// One to-do: subject, status, who assigned it, due time, priority, alert and recurrence; its photos (from
// the web only) and comments, a field to add one; Edit for everybody who sees it, Delete for its creator.
Rectangle {
    id: root

    required property ToDoDetailViewController controller

    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
    }

    ToDoPageBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "To-Do Details")
        backName: "toDoDetailBack"
        actionText: qsTranslate("Localizable", "Edit")
        actionName: "toDoEditButton"
        actionEnabled: !root.controller.request.busy
        secondActionText: root.controller.canDelete ? qsTranslate("Localizable", "Delete") : ""
        secondActionName: "toDoDeleteButton"
        onBack: root.controller.close()
        onAction: root.controller.openEdit()
        onSecondAction: {
            deleteSheet.open()
            root.controller.deleteMenuShown()
        }
    }

    Rectangle {
        id: offline

        objectName: "toDoDetailOffline"
        anchors.top: bar.bottom
        width: parent.width
        height: root.controller.offline ? 32 : 0
        visible: height > 0
        color: Theme.orangeBackgroundColor

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Offline: showing the to-do as last loaded.")
            font: Theme.font(Theme.body3, "medium")
            color: "white"
        }
    }

    Flickable {
        anchors.top: offline.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 24

        Column {
            id: content

            x: 16
            y: 12
            width: parent.width - 32
            spacing: 8

            Text {
                objectName: "toDoDetailSubject"
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.controller.subject
                font: Theme.font(Theme.head4, "bold")
                color: Theme.darkTextColor
            }
            Row {
                spacing: 12

                Text {
                    objectName: "toDoDetailStatus"
                    text: root.controller.status
                    font: Theme.font(Theme.body2, "medium")
                    color: root.controller.statusColor
                }
                Text {
                    objectName: "toDoDetailOverdue"
                    visible: root.controller.overdue
                    text: qsTranslate("Localizable", "Overdue")
                    font: Theme.font(Theme.body2, "bold")
                    color: Theme.redBackgroundColor
                }
            }
            // The assignee's status menu.
            Row {
                visible: root.controller.canChangeStatus
                spacing: 4
                Repeater {
                    model: [qsTranslate("Localizable", "Not Started"), qsTranslate("Localizable", "In Progress"),
                        qsTranslate("Localizable", "Complete")]
                    delegate: Button {
                        required property string modelData
                        required property int index

                        objectName: "toDoDetailStatus " + index
                        text: modelData
                        highlighted: root.controller.statusValue === index
                        enabled: !root.controller.request.busy
                        onClicked: root.controller.setStatus(index)
                    }
                }
            }
            Repeater {
                model: root.controller.lines
                delegate: Text {
                    required property string modelData

                    width: content.width
                    wrapMode: Text.WordWrap
                    text: modelData
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
            }

            // The title stays when there are no photos.
            Text {
                objectName: "toDoDetailPhotoTitle"
                text: qsTranslate("Localizable", "Photo")
                font: Theme.font(Theme.body3, "bold")
                color: Theme.lightTextColor
            }
            // Rows of three thumbnails on a phone, four on a tablet.
            Grid {
                objectName: "toDoDetailPhotoGrid"
                columns: root.controller.imagesPerCell
                spacing: 8
                Repeater {
                    id: photoRow

                    model: root.controller.photoRows
                    delegate: Rectangle {
                        id: photo

                        required property toDoPhotoRow row
                        required property int index

                        objectName: "toDoPhoto " + row.photoId
                        width: 88
                        height: 88
                        color: "white"
                        border.color: Theme.lightGrayBackgroundColor

                        Image {
                            id: image

                            anchors.fill: parent
                            anchors.margins: 2
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            source: photo.row.source
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: image.status !== Image.Ready
                            text: "📷"
                            font: Theme.font(Theme.head4, "regular")
                            color: Theme.lightTextColor
                        }
                        // The thumbnail opens the viewer on its photo.
                        KVButton {
                            objectName: "toDoPhotoOpen " + photo.row.photoId
                            anchors.fill: parent
                            flat: true
                            background: null
                            Accessible.name: qsTranslate("Localizable", "Photo") + " " + (photo.index + 1)
                            onClicked: root.controller.photos.openViewer(photo.index)
                        }
                    }
                }
            }

            // The shared comments header and, without comments, the shared empty row (its hint hidden),
            // across the page's margins as a list's rows.
            KVCommentsSectionHeaderView {
                objectName: "toDoCommentsHeader"
                x: -content.x
                width: root.width
                isPad: root.controller.isPad
                title: qsTranslate("Localizable", "COMMENTS")
                // The to-dos' grey of labels.
                titleColor: "#888C90"
            }
            KVNoCommentsTableViewCell {
                objectName: "toDoNoComments"
                x: -content.x
                width: root.width
                visible: comments.count === 0
                isPad: root.controller.isPad
                model: root.controller.noCommentsCell
            }
            Repeater {
                id: comments

                model: root.controller.comments
                // The shared comment row, across the page's margins as a list's row.
                delegate: KVCommentTableViewCell {
                    id: comment

                    required property toDoCommentRow row
                    required property int index

                    objectName: "toDoComment " + index
                    x: -content.x
                    width: root.width
                    commenterName: comment.row.author
                    commentBody: comment.row.text
                    commentDate: comment.row.dateText
                }
            }
            Row {
                spacing: 8
                TextField {
                    id: commentField

                    objectName: "toDoCommentField"
                    width: content.width - sendButton.width - 8
                    placeholderText: qsTranslate("Localizable", "Add a comment")
                    Accessible.name: commentField.placeholderText
                }
                KVButton {
                    id: sendButton

                    objectName: "toDoCommentSend"
                    text: qsTranslate("Localizable", "Add")
                    enabled: commentField.text.trim().length > 0 && !root.controller.request.busy
                    onClicked: {
                        if (root.controller.addComment(commentField.text))
                            commentField.text = ""
                    }
                }
            }
        }
    }

    // The photo viewer: one photo at a time over the detail, with its capture time when it has one.
    PhotoViewerView {
        anchors.fill: parent
        photos: root.controller.photos
        namePrefix: "toDo"
    }

    // The deletion's choices, as a sheet of its own: nothing to anchor on either device.
    SheetPopup {
        id: deleteSheet

        objectName: "toDoDeleteSheet"
        isPad: root.controller.isPad

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            KVButton {
                objectName: "toDoDeleteOne"
                width: parent.width
                text: root.controller.recurring ? qsTranslate("Localizable", "DeleteOnlyThisToDo")
                                                      : qsTranslate("Localizable", "Delete")
                onClicked: {
                    deleteSheet.close()
                    root.controller.deleteToDo(false)
                }
            }
            KVButton {
                objectName: "toDoDeleteAll"
                visible: root.controller.recurring
                width: parent.width
                text: qsTranslate("Localizable", "DeleteAllToDos")
                onClicked: {
                    deleteSheet.close()
                    root.controller.deleteToDo(true)
                }
            }
            KVButton {
                objectName: "toDoDeleteCancel"
                width: parent.width
                text: qsTranslate("Localizable", "Cancel")
                onClicked: deleteSheet.close()
            }
        }
    }

    // What fails in the detail shows over it.
    AlertView {
        presenter: root.controller.alerts
    }
}
