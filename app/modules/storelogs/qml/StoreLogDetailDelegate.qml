pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// One row of the entry detail (kind 0 the entry, 1 a photo, 2 a reply): the entry itself, a photo, or a reply with its unread marker, which a tap
// marks read.
Rectangle {
    id: root

    required property storeLogDetailRow row
    required property StoreLogEntryViewController controller

    objectName: root.row.kind === 0 ? "storeLogDetailEntry"
        : root.row.kind === 2 ? "storeLogReply " + root.row.replyId
        : "storeLogAttachment " + root.row.fileName
    height: column.implicitHeight + 24
    color: root.row.kind === 2 && root.row.replyId === root.controller.linkedReplyId ? "#FFF6DD"
        : root.row.kind === 2 ? "#FAFAFA" : "white"

    Rectangle {
        objectName: "storeLogReplyUnreadIndicator " + root.row.replyId
        visible: root.row.kind === 2
        x: 8
        y: 14
        width: 14
        height: 14
        radius: 7
        color: root.row.read ? "#E5E5E5" : "#ECAE12"

        TapHandler {
            enabled: !root.row.read
            onTapped: root.controller.markReplyRead(root.row.replyId)
        }
    }

    Column {
        id: column

        x: root.row.kind === 0 ? 16 : 32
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
        Row {
            visible: root.row.kind !== 1
            spacing: 10

            Text {
                text: root.row.author
                font: Theme.font(Theme.body3, "bold")
                color: Theme.darkTextColor
            }
            Text {
                text: root.row.time
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Text {
                visible: root.row.priorityName.length > 0
                textFormat: Text.StyledText
                text: "<font color=\"" + root.row.priorityColor + "\">" + root.row.priorityMarks + "</font>"
                    + root.row.priorityName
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
            objectName: root.row.kind === 0 ? "storeLogEntryReaders" : "storeLogReplyReaders " + root.row.replyId
            visible: root.row.kind !== 1 && root.row.readers.length > 0
            width: parent.width
            text: root.row.readers
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body3, "italic")
            color: Theme.lightTextColor
        }
        // The author's own changes: the entry's while nobody else has read it on its day, a reply's likewise.
        Row {
            visible: root.row.kind === 0 ? root.controller.canEditEntry : root.row.kind === 2 && root.row.canEdit
            topPadding: 4
            spacing: 20

            Text {
                objectName: root.row.kind === 0 ? "storeLogEntryEdit" : "storeLogReplyEdit " + root.row.replyId
                text: qsTranslate("Localizable", "Edit")
                font: Theme.font(Theme.body2, "medium")
                color: Theme.kvBlueBrandColor
                Accessible.role: Accessible.Button
                Accessible.name: text

                TapHandler {
                    onTapped: {
                        if (root.row.kind === 0)
                            root.controller.editEntry()
                        else
                            root.controller.editReply(root.row.replyId)
                    }
                }
            }
            Text {
                objectName: root.row.kind === 0 ? "storeLogEntryDelete" : "storeLogReplyDelete " + root.row.replyId
                text: qsTranslate("Localizable", "Delete")
                font: Theme.font(Theme.body2, "medium")
                color: "#CC0000"
                Accessible.role: Accessible.Button
                Accessible.name: text

                TapHandler {
                    onTapped: {
                        if (root.row.kind === 0)
                            root.controller.deleteEntry()
                        else
                            root.controller.deleteReply(root.row.replyId)
                    }
                }
            }
        }
        Row {
            visible: root.row.kind === 1
            spacing: 8
            Accessible.role: Accessible.Button
            Accessible.name: root.row.fileName

            Text {
                text: "\u{1F4F7}"
                font: Theme.font(Theme.body2, "regular")
            }
            Text {
                text: root.row.fileName
                font: Theme.font(Theme.body2, "regular")
                color: Theme.kvBlueBrandColor
            }
        }
    }
    // A photo row opens its file.
    TapHandler {
        enabled: root.row.kind === 1
        onTapped: root.controller.openAttachment(root.row.attachmentId)
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
