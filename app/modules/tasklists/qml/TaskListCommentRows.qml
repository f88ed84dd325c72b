pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// Comments oldest first, each with its author and date; when asked to, a line inviting a new one (a row
// saying there are none on an empty list). A tap anywhere on them is reported.
Flickable {
    id: root

    /** Each comment as {"owner", "date", "text"}. */
    required property var comments
    /** Invites a new comment. */
    property bool showsEmpty: true
    /** The shared no-comments row's model, shown on an empty list that invites a comment. */
    required property KVNoCommentsCellModel noCommentsCell

    signal tapped

    contentHeight: Math.max(rows.implicitHeight + 32, root.height)
    clip: true

    // Under the comments, so a tap on any of them reaches it; a control only where it invites a comment.
    PlainButton {
        objectName: "taskListCommentsAdd"
        visible: root.showsEmpty
        width: root.width
        height: root.contentHeight
        text: qsTranslate("Localizable", "Add a comment")
        onClicked: root.tapped()
    }

    Column {
        id: rows

        x: 16
        y: 16
        width: root.width - 32
        spacing: 0

        Repeater {
            model: root.comments

            // The shared comment row, across the list's margins.
            KVCommentTableViewCell {
                id: comment

                required property var modelData
                required property int index

                objectName: "taskListComment " + comment.index
                x: -rows.x
                width: root.width
                commenterName: comment.modelData.owner
                commentBody: comment.modelData.text
                commentDate: comment.modelData.date
            }
        }
        Text {
            visible: root.showsEmpty && root.comments.length > 0
            topPadding: 10
            text: qsTranslate("Localizable", "Tap to add a comment.")
            font: Theme.font(Theme.body3, "italic")
            color: Theme.lightTextColor
        }
        // The shared no-comments row, across the list's margins.
        KVNoCommentsTableViewCell {
            objectName: "taskListNoComments"
            x: -rows.x
            width: root.width
            visible: root.showsEmpty && root.comments.length === 0
            model: root.noCommentsCell
        }
    }
}
