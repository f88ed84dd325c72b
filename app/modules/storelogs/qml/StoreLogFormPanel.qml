pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.StoreLogs

// The entry form of either journal: its rows, the chooser of the row tapped, and the comment editor
// (which refuses an edit beyond 4000 characters as a whole). Save waits for what the journal's form needs.
Rectangle {
    id: root

    required property StoreLogFormViewController controller
    // The chooser and the comment editor lie over the bar and the rows: a tap on them must not reach
    // what they cover.
    readonly property bool covered: root.controller.chooserTitle.length > 0 || root.controller.commentEditorOpen
        || root.controller.photos.photos.chooserOpen || root.controller.viewer.viewerOpen

    objectName: "storeLogForm"
    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: formBar

        enabled: !root.covered
        width: parent.width
        height: 48
        color: Theme.kvBlueBrandColor

        TextButton {
            objectName: "storeLogFormCancel"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            // Not while the entry is on its way: the form closes once the server has it.
            enabled: !root.controller.request.busy
            opacity: enabled ? 1 : 0.5
            text: qsTranslate("Localizable", "Cancel")
            font: Theme.font(Theme.body1, "regular")
            color: "white"

            onClicked: root.controller.cancel()
        }
        Text {
            anchors.centerIn: parent
            text: root.controller.title
            font: Theme.font(Theme.body1, "bold")
            color: "white"
        }
        TextButton {
            objectName: "storeLogFormSave"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.controller.canSave && !root.controller.request.busy
            opacity: enabled ? 1 : 0.5
            text: qsTranslate("Localizable", "Save")
            font: Theme.font(Theme.body1, "bold")
            color: "white"

            onClicked: root.controller.save()
        }
    }

    Flickable {
        enabled: !root.covered
        anchors.top: formBar.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 24
        clip: true

        Column {
            id: content

            width: parent.width
            spacing: 12

            FormView {
                width: parent.width
                form: root.controller.form
            }
            StoreLogPhotoStrip {
                width: parent.width
                draft: root.controller.photos
                prefix: "storeLog"
                opensPhotos: true
                onPhotoTapped: key => root.controller.openPhoto(key)
            }
        }
    }

    // ---- the chooser of a row
    Rectangle {
        objectName: "storeLogChooser"
        anchors.fill: parent
        visible: root.controller.chooserTitle.length > 0
        color: Theme.lightGrayBackgroundColor

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            id: chooserBar

            width: parent.width
            height: 48
            color: "white"

            TextButton {
                objectName: "storeLogChooserBack"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2039 " + qsTranslate("Localizable", "Back")
                font: Theme.font(Theme.body1, "regular")
                color: Theme.kvBlueBrandColor

                onClicked: root.controller.closeChooser()
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
        ListView {
            anchors.top: chooserBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.chooserOptions
            delegate: KVRowButton {
                id: option

                required property string modelData
                required property int index

                objectName: "storeLogOption " + option.index
                width: ListView.view.width
                height: 48
                color: "white"
                text: option.modelData
                onClicked: root.controller.chooseOption(option.index)

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: option.modelData
                    font: Theme.font(Theme.body1, "regular")
                    color: Theme.darkTextColor
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }

    // ---- the comment editor
    Rectangle {
        objectName: "storeLogCommentEditor"
        anchors.fill: parent
        visible: root.controller.commentEditorOpen
        color: Theme.lightGrayBackgroundColor
        onVisibleChanged: {
            if (visible) {
                commentText.text = root.controller.message
                commentText.accepted = commentText.text
                commentText.forceActiveFocus()
            }
        }

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            id: commentBar

            width: parent.width
            height: 48
            color: "white"

            Text {
                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Comment")
                font: Theme.font(Theme.body1, "bold")
                color: Theme.darkTextColor
            }
            TextButton {
                objectName: "storeLogCommentDone"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Done")
                font: Theme.font(Theme.body1, "bold")
                color: Theme.kvBlueBrandColor
                onClicked: {
                    root.controller.setComment(commentText.text)
                    root.controller.closeCommentEditor()
                }
            }
        }
        Rectangle {
            anchors.top: commentBar.bottom
            anchors.topMargin: 12
            x: 12
            width: parent.width - 24
            height: 200
            radius: 6
            color: "white"

            TextArea {
                id: commentText

                property string accepted: ""

                objectName: "storeLogCommentText"
                Accessible.name: qsTranslate("Localizable", "Comment")
                anchors.fill: parent
                anchors.margins: 4
                wrapMode: TextEdit.Wrap
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
                onTextChanged: {
                    if (root.controller.commentFits(commentText.text.length))
                        commentText.accepted = commentText.text
                    else
                        commentText.text = commentText.accepted
                }
            }
        }
    }

    // A photo of the form, with its trash and, while the store takes photos, the button adding another.
    PhotoViewerView {
        id: formViewer

        anchors.fill: parent
        photos: root.controller.viewer
        namePrefix: "storeLogForm"
    }
    Row {
        visible: formViewer.visible
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        spacing: 8

        KVButton {
            objectName: "storeLogFormPhotoDelete"
            width: 48
            text: "\u{1F5D1}"
            Accessible.name: qsTranslate("Localizable", "Delete Photo")
            onClicked: root.controller.removeShownPhoto()
        }
        KVButton {
            objectName: "storeLogFormPhotoAdd"
            width: 48
            visible: root.controller.photos.canAdd
            text: "\u{1F4F7}"
            Accessible.name: qsTranslate("Localizable", "Add Photo")
            onClicked: root.controller.photos.add()
        }
    }

    // Over the form while it saves or fetches the photos it opens.
    KVRefreshView {
        objectName: "storeLogFormBusy"
        anchors.centerIn: parent
        visible: root.controller.request.busy
        progress: 0
        isSpining: true
    }

    // The pictures a photo is picked from: there is no camera here, so the pictures folder.
    PhotoChooserView {
        anchors.fill: parent
        visible: root.controller.photos.photos.chooserOpen
        photos: root.controller.photos.photos
        namePrefix: "storeLog"
        isPad: root.controller.isPad
    }

    // The form's alerts, over the form and its choosers.
    AlertView {
        presenter: root.controller.alerts
    }
}
