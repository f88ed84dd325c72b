pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// One follow-up: subject, assignee, due time with the overdue mark, status and who completed it, task
// list, task, creator and creation time, its comments and its photos in rows. Edit opens the form; the
// trash (its creator's only) asks before it deletes; a photo opens over the screen.
Rectangle {
    id: root

    required property TaskListFollowUpsDetailViewController detail
    required property bool isPad

    objectName: "followUpDetail"
    color: Theme.lightGrayBackgroundColor

    Binding {
        target: root.detail
        property: "imagesPerCell"
        value: root.isPad ? 4 : 3
    }

    // Touches the screen's items leave alone stop here instead of reaching the list beneath it.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 48
        color: "white"

        PlainButton {
            id: backButton

            objectName: "followUpDetailBack"
            visible: !root.isPad
            width: backRow.implicitWidth + 24
            height: parent.height
            text: qsTranslate("Localizable", "Back")
            onClicked: root.detail.close()

            Row {
                id: backRow

                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u2039"
                    font: Theme.font(Theme.head3, "regular")
                    color: Theme.kvBlueBrandColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: backButton.text
                    font: Theme.font(Theme.body1, "regular")
                    color: Theme.kvBlueBrandColor
                }
            }
        }
        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Follow Up")
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 15
            visible: root.detail.hasFollowUp

            TextButton {
                objectName: "followUpDetailEdit"
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.detail.canEdit
                text: qsTranslate("Localizable", "Edit")
                font: Theme.font(Theme.body1, "medium")
                color: enabled ? Theme.kvBlueBrandColor : Theme.disabledTextColor
                Accessible.name: text

                onClicked: root.detail.edit()
            }
            TextButton {
                objectName: "followUpDetailDelete"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.detail.canDelete
                text: qsTranslate("Localizable", "Delete")
                font: Theme.font(Theme.body1, "medium")
                color: Theme.redTextColor
                Accessible.name: text

                onClicked: root.detail.requestDelete()
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Flickable {
        objectName: "followUpDetailContent"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.detail.hasFollowUp
        contentHeight: content.implicitHeight + 24
        clip: true

        Column {
            id: content

            width: parent.width

            // The title: what is to be done, by whom and when; where it came from and who raised it.
            Rectangle {
                width: content.width
                height: titleColumn.implicitHeight + 28
                color: "white"

                Column {
                    id: titleColumn

                    x: 16
                    y: 14
                    width: parent.width - 32
                    spacing: 4

                    Text {
                        objectName: "followUpDetailSubject"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.detail.subject
                        font: Theme.font(Theme.body1, "medium")
                        color: Theme.darkTextColor
                    }
                    Repeater {
                        model: [["Assigned", qsTranslate("Localizable", "Assigned To:"), root.detail.assignee],
                            ["Due", qsTranslate("Localizable", "Due:"), root.detail.dueText],
                            ["Status", qsTranslate("Localizable", "Status:"), root.detail.statusText],
                            ["CompletedBy", qsTranslate("Localizable", "Completed By:"), root.detail.completedBy]]

                        Row {
                            id: line

                            required property var modelData
                            required property int index

                            visible: line.modelData[2].length > 0
                            spacing: 4

                            Text {
                                text: line.modelData[1]
                                font: Theme.font(Theme.body3, "regular")
                                color: Theme.lightTextColor
                            }
                            Text {
                                objectName: "followUpDetail" + line.modelData[0]
                                text: line.modelData[2]
                                font: Theme.font(Theme.body3, "regular")
                                color: line.index !== 2 ? Theme.darkTextColor
                                     : root.detail.status === 0 ? Theme.orangeBackgroundColor
                                     : root.detail.status === 1 ? Theme.darkTextColor : Theme.kvBlueBrandColor
                            }
                            Text {
                                objectName: line.index === 1 ? "followUpDetailOverdue" : ""
                                visible: line.index === 1 && root.detail.overdue
                                text: qsTranslate("Localizable", "OVERDUE")
                                font: Theme.font(Theme.body3, "bold")
                                color: Theme.redTextColor
                            }
                        }
                    }
                    Item {
                        width: 1
                        height: 6
                    }
                    Repeater {
                        model: [["TaskList", qsTranslate("Localizable", "Task List:"), root.detail.taskListName],
                            ["Task", qsTranslate("Localizable", "Task:"), root.detail.taskName],
                            ["CreatedBy", qsTranslate("Localizable", "Created By:"), root.detail.createdBy],
                            ["Created", qsTranslate("Localizable", "Created Date:"), root.detail.createdText]]

                        Row {
                            id: origin

                            required property var modelData

                            spacing: 4

                            Text {
                                text: origin.modelData[1]
                                font: Theme.font(Theme.body3, "regular")
                                color: Theme.lightTextColor
                            }
                            Text {
                                objectName: "followUpDetail" + origin.modelData[0]
                                text: origin.modelData[2]
                                font: Theme.font(Theme.body3, "regular")
                                color: Theme.darkTextColor
                            }
                        }
                    }
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }

            // The comments under the shared header, 20 points high here.
            KVCommentsSectionHeaderView {
                objectName: "followUpDetailCommentsHeader"
                width: content.width
                height: 20
                isPad: root.isPad
                title: qsTranslate("Localizable", "COMMENTS")
            }
            Repeater {
                model: root.detail.comments

                // The shared comment row.
                KVCommentTableViewCell {
                    id: comment

                    required property followUpCommentRow row
                    required property int index

                    objectName: "followUpDetailComment " + comment.index
                    width: content.width
                    commenterName: comment.row.owner
                    commentBody: comment.row.text
                    commentDate: comment.row.date
                }
            }
            // Without comments the shared no-comments row stands empty: its hint is hidden.
            KVNoCommentsTableViewCell {
                objectName: "followUpDetailNoComments"
                visible: root.detail.commentCount === 0
                width: content.width
                isPad: root.isPad
                model: root.detail.noCommentsCell
            }

            // The photo heading, then the photos in rows.
            Rectangle {
                width: content.width
                height: 55
                color: "white"

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "Photo")
                    font: Theme.font(Theme.body1, "medium")
                    color: Theme.darkTextColor
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.detail.photos.length === 0
                    text: qsTranslate("Localizable", "No photos")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.lightTextColor
                }
            }
            Repeater {
                model: root.detail.photoRowCount

                Rectangle {
                    id: photoRow

                    required property int index

                    objectName: "followUpDetailPhotoRow " + photoRow.index
                    width: content.width
                    height: 96
                    color: "white"

                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8

                        Repeater {
                            model: root.detail.imagesPerCell

                            KVRowButton {
                                id: cell

                                required property int index
                                readonly property int photo: root.detail.photoIndex(photoRow.index, cell.index)
                                readonly property string address: cell.photo >= 0 ? (root.detail.photos[cell.photo] ?? "") : ""

                                objectName: cell.photo >= 0 ? "followUpDetailPhoto " + cell.photo : ""
                                visible: cell.photo >= 0
                                width: 80
                                height: 80
                                color: "#E2E2E2"
                                text: qsTranslate("Localizable", "Photo") + " " + (cell.photo + 1)
                                onClicked: root.detail.openPhoto(cell.photo)

                                Image {
                                    id: thumbnail

                                    anchors.fill: parent
                                    visible: cell.address.length > 0
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: true
                                    source: cell.address
                                    sourceSize.width: 160
                                }
                                // Loading, broken, or an address the app does not read.
                                Text {
                                    anchors.centerIn: parent
                                    visible: thumbnail.status !== Image.Ready
                                    text: thumbnail.status === Image.Loading ? "\u2026" : "?"
                                    font: Theme.font(Theme.head3, "bold")
                                    color: Theme.lightTextColor
                                }
                            }
                        }
                    }
                    KVDivider {
                        visible: photoRow.index === root.detail.photoRowCount - 1
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }
    }

    // Delete or keep: the trash button's question.
    SheetPopup {
        isPad: root.isPad
        visible: root.detail.deleteConfirmOpen
        height: confirmColumn.implicitHeight
        width: !parent ? 0 : root.isPad ? 320 : parent.width
        y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.detail.cancelDelete()

        Column {
            id: confirmColumn

            width: parent.width

            Repeater {
                model: [qsTranslate("Localizable", "Delete"), qsTranslate("Localizable", "Cancel")]

                KVRowButton {
                    id: answer

                    required property string modelData
                    required property int index

                    objectName: answer.index === 0 ? "followUpDetailConfirmDelete" : "followUpDetailCancelDelete"
                    width: confirmColumn.width
                    height: 52
                    color: "white"
                    text: answer.modelData
                    onClicked: {
                        if (answer.index === 0)
                            root.detail.confirmDelete()
                        else
                            root.detail.cancelDelete()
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

    // One photo, as a sheet over the screen; looking only, nothing to delete here.
    SheetPopup {
        isPad: root.isPad
        visible: root.detail.viewerIndex >= 0
        onDismissed: root.detail.closePhoto()

        Rectangle {
            objectName: "followUpDetailPhotoViewer"
            anchors.fill: parent
            color: "black"

            Image {
                id: viewerImage

                objectName: "followUpDetailPhotoViewerImage"
                anchors.fill: parent
                anchors.topMargin: 52
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                source: root.detail.viewerSource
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
                objectName: "followUpDetailPhotoViewerClose"
                x: 8
                y: 8
                buttonStyle: MediumEmphasisButtonStyle {}
                text: qsTranslate("Localizable", "Done")
                onClicked: root.detail.closePhoto()
            }
        }
    }
}
