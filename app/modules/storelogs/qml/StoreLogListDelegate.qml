pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.StoreLogs

// One row of the day list (kind 0 a day header, 1 an entry, 2 a day without entries, 3 the empty list): a day's header (marked when it is today), an entry with its unread and reply
// markers, priority, texts and counts, a day without entries, or the message of an empty list.
Rectangle {
    id: root

    required property storeLogListRow row
    required property StoreLogListViewController controller

    readonly property bool isEntry: root.row.kind === 1

    objectName: root.row.kind === 0 ? "storeLogDay " + root.row.title
        : root.row.kind === 1 ? "storeLogRow " + root.row.index
        : root.row.kind === 2 ? "storeLogEmptyDay " + root.row.index : "storeLogEmptyList"
    height: root.row.kind === 0 ? 50
        : root.row.kind === 1 ? entryColumn.implicitHeight + 24
        : root.row.kind === 2 ? 35 : 96
    // On a tablet the entry the detail beside the list shows stands out; a phone's rows stay white.
    readonly property bool selected: root.isEntry && root.row.key.length > 0 && root.controller.selectedKey === root.row.key
    // Drawn with the shared cells' selected background, over the row's white.
    property Item selectedBackgroundView: null

    color: root.row.kind === 0 ? Theme.lightGrayBackgroundColor : "transparent"
    Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(root, Theme.selectedRowColor)

    Rectangle {
        anchors.fill: parent
        z: -2
        visible: root.row.kind !== 0
        color: "white"
    }

    // An entry opens as a kit row under its lines, so a keyboard and a screen reader open it too.
    KVRowButton {
        anchors.fill: parent
        visible: root.isEntry
        pressedColor: "transparent"
        text: root.row.title + ", " + root.row.author + ", " + root.row.time
        onClicked: root.controller.openRow(root.row.index)
    }
    // On a tablet a day without entries is a row too: choosing it empties the detail beside the list.
    KVRowButton {
        objectName: "storeLogEmptyDayButton " + root.row.index
        anchors.fill: parent
        visible: root.row.kind === 2 && root.controller.isPad
        pressedColor: "transparent"
        text: root.row.title
        onClicked: root.controller.openRow(root.row.index)
    }

    // ---- day header
    Row {
        visible: root.row.kind === 0
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 6

        Text {
            text: root.row.title
            font: Theme.font(Theme.body2, "bold")
            color: Theme.darkTextColor
        }
        Text {
            objectName: root.row.today ? "StoreLogsTodayLabel" : ""
            visible: root.row.today
            text: "- " + qsTranslate("Localizable", "Today")
            font: Theme.font(Theme.body2, "bold")
            color: Theme.kvBlueBrandColor
        }
    }

    // ---- a day without entries, or the empty list
    Text {
        visible: root.row.kind === 2 || root.row.kind === 3
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: root.row.kind === 3 ? Text.AlignHCenter : Text.AlignLeft
        wrapMode: Text.WordWrap
        text: root.row.title
        font: Theme.font(Theme.body2, "regular")
        color: Theme.lightTextColor
    }

    // ---- entry
    Rectangle {
        objectName: root.row.unread ? "UNREAD_ENTRY_INDICATOR" : "READ_ENTRY_INDICATOR"
        visible: root.isEntry
        width: 5
        height: parent.height
        color: root.row.unread ? "#FD8628" : "#E5E5E5"
    }
    Column {
        id: entryColumn

        visible: root.isEntry
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 3

        Item {
            width: parent.width
            height: titleText.implicitHeight

            Text {
                id: titleText

                width: parent.width - timeText.implicitWidth - subscribedMark.implicitWidth - 12
                text: root.row.title
                elide: Text.ElideRight
                font: Theme.font(Theme.body1, "bold")
                color: Theme.darkTextColor
            }
            // The user follows this entry's replies.
            Text {
                id: subscribedMark

                objectName: "storeLogSubscribed " + root.row.index
                anchors.right: timeText.left
                anchors.rightMargin: 6
                visible: root.row.subscribed
                width: visible ? implicitWidth : 0
                text: "\u{1F514}"
                Accessible.name: qsTranslate("Localizable", "Subscribed")
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                id: timeText

                objectName: "storeLogWritten " + root.row.index
                anchors.right: parent.right
                text: root.row.date.length > 0 ? root.row.date + "  " + root.row.time : root.row.time
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: root.row.subtitle
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "medium")
            color: Theme.darkTextColor
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: root.row.detail
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: Theme.darkTextColor
        }
        Text {
            width: parent.width
            text: root.row.message
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Row {
            spacing: 10

            Text {
                objectName: "storeLogPriority " + root.row.index
                visible: root.row.priorityName.length > 0
                textFormat: Text.StyledText
                text: root.row.priorityText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.darkTextColor
            }
            Text {
                text: root.row.author
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
        }
        Row {
            spacing: 12

            Row {
                spacing: 4

                Rectangle {
                    objectName: "storeLogRepliesMarker " + root.row.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: root.row.repliesUnread ? "#ECAE12" : "#E5E5E5"
                }
                Text {
                    text: root.row.repliesText
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
            }
            Text {
                text: root.row.viewsText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Text {
                objectName: "storeLogPhotoIndicator " + root.row.index
                visible: root.row.hasPhoto
                text: "\u{1F4F7}"
                font: Theme.font(Theme.body3, "regular")
            }
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
