pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// One row of the entry detail: the entry itself, a photo, or a reply with its unread marker, which a tap
// marks read.
Rectangle {
    id: root

    required property storeLogDetailRow row
    required property StoreLogsViewController controller

    objectName: root.row.kind === StoreLogDetailRow.Entry ? "storeLogDetailEntry"
        : root.row.kind === StoreLogDetailRow.Reply ? "storeLogReply " + root.row.replyId
        : "storeLogAttachment " + root.row.fileName
    height: column.implicitHeight + 24
    color: root.row.kind === StoreLogDetailRow.Entry ? "white" : root.row.kind === StoreLogDetailRow.Reply
        ? "#FAFAFA" : "white"

    Rectangle {
        objectName: "storeLogReplyUnreadIndicator " + root.row.replyId
        visible: root.row.kind === StoreLogDetailRow.Reply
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

        x: root.row.kind === StoreLogDetailRow.Entry ? 16 : 32
        y: 12
        width: parent.width - x - 16
        spacing: 4

        Text {
            visible: root.row.kind === StoreLogDetailRow.Entry
            width: parent.width
            text: root.row.title
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.head4, "bold")
            color: Theme.darkTextColor
        }
        Text {
            visible: root.row.kind === StoreLogDetailRow.Entry && text.length > 0
            width: parent.width
            text: root.row.subtitle
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body2, "medium")
            color: Theme.darkTextColor
        }
        Row {
            visible: root.row.kind !== StoreLogDetailRow.Attachment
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
            visible: root.row.kind !== StoreLogDetailRow.Attachment
            width: parent.width
            text: root.row.message
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Text {
            visible: root.row.kind === StoreLogDetailRow.Entry
            text: root.row.readersText
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        Row {
            visible: root.row.kind === StoreLogDetailRow.Attachment
            spacing: 8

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
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
