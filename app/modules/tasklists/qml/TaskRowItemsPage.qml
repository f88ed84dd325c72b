pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// A task row's comments and photos: read the row's comments and write new ones, add up to ten photos
// and delete them. Nothing is sent before Done; Cancel drops what was collected.
Rectangle {
    id: root

    required property TaskListRowItemsController items
    required property bool isPad

    objectName: "taskRowItems"
    color: Theme.lightGrayBackgroundColor

    // Touches inside the page stay in it.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"

        StyledButton {
            objectName: "taskRowItemsCancel"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Cancel")
            onClicked: root.items.cancel()
        }
        Text {
            anchors.centerIn: parent
            width: parent.width - 240
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.items.title
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        StyledButton {
            objectName: "taskRowItemsDone"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.items.doneEnabled
            text: qsTranslate("Localizable", "Done")
            onClicked: root.items.done()
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 32
        clip: true

        Column {
            id: content

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            // The comments in the shared header and rows, across the page's margins.
            KVCommentsSectionHeaderView {
                objectName: "taskRowItemsCommentsHeader"
                x: -content.x
                width: root.width
                isPad: root.isPad
                title: qsTranslate("Localizable", "Comments")
            }
            Repeater {
                model: root.items.comments

                KVCommentTableViewCell {
                    id: comment

                    required property var modelData
                    required property int index

                    objectName: "taskRowItemsComment " + comment.index
                    x: -content.x
                    width: root.width
                    isPad: root.isPad
                    commenterName: comment.modelData.owner
                    commentBody: comment.modelData.text
                    commentDate: comment.modelData.date
                }
            }
            KVNoCommentsTableViewCell {
                objectName: "taskRowItemsNoComments"
                x: -content.x
                width: root.width
                visible: root.items.comments.length === 0
                isPad: root.isPad
                model: root.items.noCommentsCell
            }
            Row {
                width: parent.width
                spacing: 8

                TextField {
                    id: commentField

                    objectName: "taskRowItemsCommentField"
                    width: parent.width - addComment.width - 8
                    maximumLength: 1000
                    placeholderText: qsTranslate("Localizable", "Add a comment")
                    Accessible.name: commentField.placeholderText
                    font: Theme.font(Theme.body2, "regular")
                }
                StyledButton {
                    id: addComment

                    objectName: "taskRowItemsAddComment"
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "Add")
                    onClicked: {
                        root.items.addComment(commentField.text)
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
                    objectName: "taskRowItemsAddPhoto"
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "Add Photo")
                    onClicked: root.items.choosePhoto()
                }
            }
            Grid {
                columns: root.isPad ? 5 : 3
                spacing: 8

                Repeater {
                    model: root.items.photos

                    Rectangle {
                        id: photo

                        required property string modelData
                        required property int index

                        objectName: "taskRowItemsPhoto " + photo.index
                        width: 88
                        height: 88
                        color: "#E2E2E2"

                        Image {
                            anchors.fill: parent
                            visible: photo.modelData.length > 0
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            source: photo.modelData
                            sourceSize.width: 176
                        }
                        // Opens the photo in the viewer.
                        PlainButton {
                            objectName: "taskRowItemsOpenPhoto " + photo.index
                            anchors.fill: parent
                            text: qsTranslate("Localizable", "Photo") + " " + (photo.index + 1)
                            onClicked: root.items.attachments.openViewer(photo.index)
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
                            objectName: "taskRowItemsRemovePhoto " + photo.index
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
                                onClicked: root.items.removePhoto(photo.index)
                            }
                        }
                    }
                }
            }
            Text {
                visible: root.items.photos.length === 0 && !root.items.busy
                text: qsTranslate("Localizable", "No photos")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.lightTextColor
            }
        }
    }

    // The device's pictures to choose a photo from: there is no camera here, so the pictures folder.
    PhotoChooserView {
        anchors.fill: parent
        z: 4
        visible: root.items.attachments.chooserOpen
        photos: root.items.attachments
        namePrefix: "taskRowItems"
        isPad: root.isPad
    }

    // The row's photos, one at a time, paged.
    PhotoViewerView {
        anchors.fill: parent
        z: 4
        photos: root.items.attachments
        namePrefix: "taskRowItems"
    }

    // While a picked photo is being stored: the spinner, and the page beneath takes no touch.
    BusyCover {
        objectName: "taskRowItemsBusy"
        z: 5
        veilColor: Qt.rgba(1, 1, 1, 0.4)
        shown: root.items.busy

        KVRefreshView {
            progress: 0
            isSpining: true
        }
    }

    // The page's one-button alerts (the photo limit, a picture that cannot be read).
    AlertView {
        presenter: root.items.alerts
    }
}
