pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The comments of a whole task list: a tap on them opens the composer, Done hands the new ones on, Cancel
// drops them.
Rectangle {
    id: root

    required property TaskListCommentsController comments

    objectName: "taskListComments"
    color: Theme.lightGrayBackgroundColor

    // Touches inside the page stay in it.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"
        enabled: !root.comments.composerOpen

        StyledButton {
            objectName: "taskListCommentsCancel"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Cancel")
            onClicked: root.comments.cancel()
        }
        Text {
            objectName: "taskListCommentsTitle"
            anchors.centerIn: parent
            width: parent.width - 240
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.comments.title
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        StyledButton {
            objectName: "taskListCommentsDone"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.comments.doneEnabled
            text: qsTranslate("Localizable", "Done")
            onClicked: root.comments.done()
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    TaskListCommentRows {
        objectName: "taskListCommentsList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        enabled: !root.comments.composerOpen
        comments: root.comments.comments
        noCommentsCell: root.comments.noCommentsCell
        onTapped: root.comments.openComposer()
    }

    // The composer over the list: the comments so far above a field for the new one.
    Rectangle {
        objectName: "taskListCommentComposer"
        anchors.fill: parent
        visible: root.comments.composerOpen
        color: Theme.lightGrayBackgroundColor
        z: 2
        onVisibleChanged: {
            if (visible) {
                entryCell.text = ""
                entryCell.beginEditing()
                scrollSoon.restart()
            }
        }

        MouseArea {
            anchors.fill: parent
        }
        TaskListPageBar {
            id: composerBar

            width: parent.width
            title: qsTranslate("Localizable", "Comment")
            backName: "taskListComposerBack"
            onBack: root.comments.closeComposer()

            StyledButton {
                objectName: "taskListComposerDone"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Done")
                onClicked: root.comments.compose(entryCell.text)
            }
        }
        // Once the rows are laid out.
        Timer {
            id: scrollSoon

            interval: 0
            onTriggered: composerComments.scrollToEnd()
        }
        // The latest comments stay in sight above the field, also when the keyboard raises it.
        TaskListCommentRows {
            id: composerComments

            function scrollToEnd() {
                if (composerComments.contentHeight > composerComments.height)
                    composerComments.contentY = composerComments.contentHeight - composerComments.height
            }

            objectName: "taskListComposerComments"
            anchors.top: composerBar.bottom
            anchors.bottom: entryCell.top
            width: parent.width
            comments: root.comments.comments
            noCommentsCell: root.comments.noCommentsCell
            showsEmpty: false
            onHeightChanged: {
                if (visible)
                    scrollSoon.restart()
            }
        }
        KVCreateCommentTableViewCell {
            id: entryCell

            anchors.bottom: parent.bottom
            width: parent.width
            placeholderText: qsTranslate("Localizable", "Add a comment")
        }
    }
}
