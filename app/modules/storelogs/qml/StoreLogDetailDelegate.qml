pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// One row of the entry detail (kind 0 the entry, 1 a photo, 2 a reply): the entry itself, a photo, or a
// reply with its unread marker and its Mark as Read button.
Rectangle {
    id: root

    required property storeLogDetailRow row
    required property StoreLogEntryViewController controller
    // Above the reply editor: what is being answered, shown only (no readers, no buttons).
    property bool displayOnly: false

    objectName: (root.displayOnly ? "storeLogReplyContext " : "")
        + (root.row.kind === 0 ? "storeLogDetailEntry"
        : root.row.kind === 2 ? "storeLogReply " + root.row.replyId
        : "storeLogAttachmentRow " + root.row.fileName)
    implicitHeight: column.implicitHeight + 24
    height: implicitHeight
    color: root.row.kind === 2 && root.row.replyId === root.controller.linkedReplyId ? "#FFF6DD"
        : root.row.kind === 2 ? "#FAFAFA" : "white"

    // A photo row opens its file; under the texts, which take no taps.
    PlainButton {
        objectName: root.row.kind === 1 && !root.displayOnly ? "storeLogAttachment " + root.row.fileName : ""
        visible: root.row.kind === 1
        anchors.fill: parent
        text: root.row.fileName
        onClicked: root.controller.openAttachment(root.row.attachmentId)
    }
    Rectangle {
        objectName: root.displayOnly ? "" : "storeLogReplyUnreadIndicator " + root.row.replyId
        visible: root.row.kind === 2
        x: 8
        y: 14
        width: 14
        height: 14
        radius: 7
        color: root.row.read ? "#E5E5E5" : "#ECAE12"
    }

    Column {
        id: column

        // A reply's files sit further in than the entry's own.
        x: root.row.kind === 0 ? 16 : root.row.kind === 2 ? 32 : root.row.ofReply ? 52 : 32
        y: 12
        width: parent.width - x - 16
        spacing: 4

        Text {
            visible: root.row.kind === 0
            width: parent.width
            text: root.row.title
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.head4, "bold")
            color: Theme.darkTextColor
        }
        Text {
            visible: root.row.kind === 0 && text.length > 0
            width: parent.width
            text: root.row.subtitle
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body2, "medium")
            color: Theme.darkTextColor
        }
        Text {
            objectName: root.displayOnly ? "" : "storeLogDetailLine"
            visible: root.row.kind === 0 && text.length > 0
            width: parent.width
            text: root.row.detail
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Row {
            visible: root.row.kind !== 1
            spacing: 10

            Text {
                text: root.row.author
                font: Theme.font(Theme.body3, "bold")
                color: Theme.darkTextColor
            }
            Text {
                objectName: root.displayOnly ? "" : root.row.kind === 0 ? "storeLogDetailWritten"
                    : "storeLogReplyWritten " + root.row.replyId
                text: root.row.date.length > 0 ? root.row.date + "  " + root.row.time : root.row.time
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            // The user follows this entry's replies.
            Text {
                objectName: root.displayOnly ? "" : "storeLogDetailSubscribed"
                visible: root.row.kind === 0 && root.row.subscribed
                text: "\u{1F514}"
                Accessible.name: qsTranslate("Localizable", "Subscribed")
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                visible: root.row.priorityName.length > 0
                textFormat: Text.StyledText
                text: root.row.priorityText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.darkTextColor
            }
        }
        Text {
            visible: root.row.kind !== 1
            width: parent.width
            text: root.row.message
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Text {
            visible: root.row.kind === 0
            text: root.row.readersText
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        Text {
            objectName: root.displayOnly ? ""
                : root.row.kind === 0 ? "storeLogEntryReaders" : "storeLogReplyReaders " + root.row.replyId
            visible: !root.displayOnly && root.row.kind !== 1 && root.row.readers.length > 0
            width: parent.width
            text: root.row.readers
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body3, "italic")
            color: Theme.lightTextColor
        }
        // A reply is marked read here; the author's own changes show while nobody else has read the entry
        // or reply, on its day.
        Row {
            visible: !root.displayOnly
                && (root.row.kind === 2 || (root.row.kind === 0 && root.controller.canEditEntry))
            topPadding: 4
            spacing: 20

            StoreLogTextButton {
                objectName: root.displayOnly ? "" : "storeLogReplyMarkRead " + root.row.replyId
                visible: root.row.kind === 2
                enabled: !root.row.read
                text: root.row.read ? qsTranslate("Localizable", "Read") : qsTranslate("Localizable", "Mark as Read")
                disabledColor: "#E5E5E5"
                onClicked: root.controller.markReplyRead(root.row.replyId)
            }
            StoreLogTextButton {
                objectName: root.displayOnly ? "" : root.row.kind === 0 ? "storeLogEntryEdit" : "storeLogReplyEdit " + root.row.replyId
                visible: root.row.kind === 0 || root.row.canEdit
                text: qsTranslate("Localizable", "Edit")
                onClicked: {
                    if (root.row.kind === 0)
                        root.controller.editEntry()
                    else
                        root.controller.editReply(root.row.replyId)
                }
            }
            StoreLogTextButton {
                objectName: root.displayOnly ? "" : root.row.kind === 0 ? "storeLogEntryDelete" : "storeLogReplyDelete " + root.row.replyId
                visible: root.row.kind === 0 || root.row.canEdit
                text: qsTranslate("Localizable", "Delete")
                color: "#CC0000"
                onClicked: {
                    if (root.row.kind === 0)
                        root.controller.deleteEntry()
                    else
                        root.controller.deleteReply(root.row.replyId)
                }
            }
        }
        Row {
            visible: root.row.kind === 1
            spacing: 8

            Text {
                objectName: "storeLogAttachmentMark " + root.row.fileName
                // A picture, or another kind of file.
                text: root.row.isImage ? "\u{1F4F7}" : "\u{1F4C4}"
                font: Theme.font(Theme.body2, "regular")
            }
            Text {
                text: root.row.fileName
                font: Theme.font(Theme.body2, "regular")
                color: Theme.kvBlueBrandColor
            }
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
