pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Messages

// The message shown: sender, recipients and sent time over the subject and body; below, the actions on it
// (delete, share, and Reply, whose menu offers reply, reply to all and forward) and on phones the steps to the previous and next.
Rectangle {
    id: root

    // The folder list makes the detail and takes back its deletions; the detail holds the message shown.
    required property MessagingDetailViewController controller
    readonly property messageDetail detail: root.controller.detail
    // Whether a rightward swipe over the message is told (swipedRight), once it has ended.
    property bool takesSwipes: false

    signal swipedRight()

    objectName: "messageDetail"
    color: "white"

    // Touches stop here instead of reaching the list beneath on a phone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: phoneBar

        visible: !root.controller.isPad
        width: parent.width
        height: visible ? 44 : 0
        color: Theme.lightGrayBackgroundColor

        TextButton {
            objectName: "messageDetailBack"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2039 " + root.controller.folderTitle
            color: Theme.blueTextColor
            font: Theme.font(Theme.body1, "regular")
            // Read without the arrow.
            Accessible.name: root.controller.folderTitle
            onClicked: root.controller.close()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            MessagesStepButton {
                objectName: "messagePrevious"
                glyph: "\u25B2"
                text: qsTranslate("Localizable", "Previous Message")
                enabled: root.detail.hasPrevious
                onTapped: root.controller.previousMessage()
            }
            MessagesStepButton {
                objectName: "messageNext"
                glyph: "\u25BC"
                text: qsTranslate("Localizable", "Next Message")
                enabled: root.detail.hasNext
                onTapped: root.controller.nextMessage()
            }
        }
    }

    Flickable {
        anchors.top: phoneBar.bottom
        anchors.bottom: actions.top
        width: parent.width
        clip: true
        contentHeight: content.height + 24
        visible: root.detail.exists

        // Over the message only: the buttons below keep every touch of their own.
        DragHandler {
            id: swipe

            // How far the swipe has gone, kept past its end.
            property real distance: 0

            enabled: root.takesSwipes
            target: null
            yAxis.enabled: false
            // The message's scrolling does not keep a sideways swipe from it.
            grabPermissions: PointerHandler.CanTakeOverFromAnything
            onTranslationChanged: {
                if (swipe.active)
                    swipe.distance = swipe.translation.x
            }
            onActiveChanged: {
                if (!swipe.active && swipe.distance > 40)
                    root.swipedRight()
                if (!swipe.active)
                    swipe.distance = 0
            }
        }

        Column {
            id: content

            x: 20
            y: 16
            width: parent.width - 40
            spacing: 10

            Row {
                spacing: 12
                width: parent.width

                MessageAvatar {
                    objectName: "messageDetailPhoto"
                    initials: root.detail.initials
                    photo: root.detail.photo
                    photos: root.controller.photos
                    width: 46
                }
                // Each line a caption and its value, in the small regular type: captions light, values dark.
                Grid {
                    id: header

                    readonly property real valueWidth: width - columnSpacing
                        - Math.max(fromCaption.implicitWidth, toCaption.implicitWidth, sentCaption.implicitWidth)

                    width: parent.width - 58
                    columns: 2
                    columnSpacing: 4
                    rowSpacing: 3

                    Text {
                        id: fromCaption

                        objectName: "messageFromCaption"
                        text: qsTranslate("Localizable", "FromLabel")
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        objectName: "OPENED_MESSAGE_SENDER"
                        width: header.valueWidth
                        text: root.detail.sender
                        elide: Text.ElideRight
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        id: toCaption

                        objectName: "messageToCaption"
                        text: qsTranslate("Localizable", "ToLabel")
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        objectName: "OPENED_MESSAGE_TO"
                        width: header.valueWidth
                        text: root.detail.recipients
                        wrapMode: Text.Wrap
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        id: sentCaption

                        objectName: "messageSentCaption"
                        text: qsTranslate("Localizable", "SentLabel")
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        objectName: "messageSentTime"
                        width: header.valueWidth
                        text: root.detail.sent
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
            Row {
                width: parent.width
                spacing: 6

                Text {
                    visible: root.detail.priority
                    text: "!"
                    color: Theme.redTextColor
                    font: Theme.font(Theme.head5, "bold")
                }
                Text {
                    objectName: "OPENED_MESSAGE_SUBJECT"
                    width: parent.width - 14
                    text: root.detail.subject
                    wrapMode: Text.Wrap
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.head5, "semibold")
                }
            }
            // The body reaches the pane's edges, its lines indented 20 points on both sides.
            Text {
                objectName: "OPENED_MESSAGE_MESSAGE_BODY"
                x: -content.x
                width: content.width + 2 * content.x
                leftPadding: 20
                rightPadding: 20
                text: root.detail.body
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Basic.BusyIndicator {
                running: root.detail.bodyLoading
                visible: running
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }

    Text {
        visible: !root.detail.exists
        anchors.centerIn: parent
        text: qsTranslate("Localizable", "No message selected")
        color: Theme.lightTextColor
        font: Theme.font(Theme.body2, "italic")
    }

    Rectangle {
        id: actions

        anchors.bottom: parent.bottom
        width: parent.width
        height: 52
        color: Theme.lightGrayBackgroundColor

        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
        Row {
            anchors.centerIn: parent
            spacing: 6

            MessagesActionButton {
                objectName: "messageDeleteButton"
                visible: !root.controller.inTrash
                title: qsTranslate("Localizable", "Delete")
                tint: Theme.redTextColor
                enabled: root.detail.exists && !root.controller.writeRequest.busy
                onTapped: root.controller.deleteMessage()
            }
            // Before the replies, where a shared message's share sits.
            MessagesActionButton {
                objectName: "messageShareButton"
                visible: root.controller.canShare && root.detail.shareable
                title: qsTranslate("Localizable", "Share")
                enabled: root.detail.exists
                onTapped: root.controller.share()
            }
            MessagesActionButton {
                id: replyButton

                objectName: "messageReplyButton"
                visible: root.controller.canReply
                title: qsTranslate("Localizable", "Reply")
                enabled: root.detail.exists
                onTapped: root.controller.openReplyMenu()
            }
        }
    }

    // Phone: the reply menu as an action sheet.
    ActionMenu {
        objectName: "messageReplyMenu"
        shown: root.controller.replyMenuShown && !root.controller.isPad
        cancelName: "messageReplyMenuCancel"
        onDismissed: root.controller.closeReplyMenu()

        Repeater {
            model: root.controller.replyMenu.menuItems

            delegate: ActionMenuEntry {
                id: choice

                required property string modelData
                required property int index

                objectName: choice.index === 0 ? "OPENED_MESSAGE_REPLY_MENU_BUTTON"
                    : choice.index === 1 ? "messageReplyAllButton" : "messageForwardButton"
                text: choice.modelData
                onClicked: root.controller.replyMenu.select(choice.index)
            }
        }
    }

    // Tablet: the shared popover menu at the Reply button, 272 by 132 points.
    SheetPopup {
        id: replyPopover

        // Opened and closed as the detail says, not bound: closing tells the detail, which answers with a change.
        readonly property bool wanted: root.controller.replyMenuShown && root.controller.isPad

        isPad: true
        width: 272
        height: 132
        onWantedChanged: {
            if (replyPopover.wanted)
                replyPopover.open()
            else
                replyPopover.close()
        }
        onDismissed: {
            if (root.controller.replyMenuShown)
                root.controller.closeReplyMenu()
        }
        onAboutToShow: {
            if (!parent)
                return
            const anchor = replyButton.mapToItem(parent, 0, 0)
            x = Math.max(8, Math.min(anchor.x + replyButton.width / 2 - width / 2, parent.width - width - 8))
            y = Math.max(8, anchor.y - height - 8)
        }

        PopoverMenuView {
            objectName: "messageReplyMenu"
            anchors.fill: parent
            controller: root.controller.replyMenu
        }
    }
}
