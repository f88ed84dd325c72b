pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// An attachment the app shows itself: a picture, or a plain text.
Rectangle {
    id: root

    required property TaskListTaskRowController editor

    objectName: "taskAttachmentViewer"
    color: "black"

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"

        StyledButton {
            objectName: "taskAttachmentViewerDone"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Done")
            onClicked: root.editor.closeAttachment()
        }
        Text {
            objectName: "taskAttachmentViewerTitle"
            anchors.centerIn: parent
            width: parent.width - 200
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: root.editor.attachmentTitle
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
    }

    Image {
        id: picture

        objectName: "taskAttachmentViewerImage"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.editor.attachmentPicture.length > 0
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.editor.attachmentPicture
    }
    Text {
        anchors.centerIn: picture
        visible: picture.visible && picture.status === Image.Error
        text: qsTranslate("Localizable", "This file cannot be shown")
        font: Theme.font(Theme.body2, "regular")
        color: "white"
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.editor.attachmentPicture.length === 0
        contentHeight: attachmentText.implicitHeight + 32
        clip: true

        Rectangle {
            width: parent.width
            height: Math.max(parent.height, attachmentText.implicitHeight + 32)
            color: "white"
        }
        Text {
            id: attachmentText

            objectName: "taskAttachmentViewerText"
            x: 16
            y: 16
            width: parent.width - 32
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.editor.attachmentText
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
    }
}
