pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Messages

// Writing a message: the recipients (a tap opens the chooser), the subject and the body, with Cancel and
// Send; a failed send says why above the fields and keeps what was typed.
Rectangle {
    id: root

    required property MessagingComposeViewController compose

    objectName: "messageCompose"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.compose.title
        trailingTitle: qsTranslate("Localizable", "Send")
        trailingEnabled: root.compose.canSend
        leadingName: "composeCancelButton"
        trailingName: "composeSendButton"
        onLeadingTapped: root.compose.cancel()
        onTrailingTapped: {
            subjectField.focus = false
            bodyArea.focus = false
            root.compose.send()
        }
    }

    Rectangle {
        id: errorBar

        objectName: "composeError"
        anchors.top: bar.bottom
        width: parent.width
        height: visible ? errorText.implicitHeight + 16 : 0
        visible: root.compose.errorText.length > 0
        color: Theme.redBackgroundColor

        Text {
            id: errorText

            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            text: root.compose.errorText
            wrapMode: Text.Wrap
            color: "white"
            font: Theme.font(Theme.body3, "regular")
        }
    }

    Column {
        id: fields

        anchors.top: errorBar.bottom
        width: parent.width
        enabled: !root.compose.sending

        Item {
            width: parent.width
            height: 48

            Text {
                id: toLabel

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "To:")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            TextButton {
                objectName: "RECIPIENT_FIELD"
                anchors.left: toLabel.right
                anchors.leftMargin: 8
                anchors.right: addButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.compose.recipientsText
                elide: Text.ElideRight
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
                Accessible.name: qsTranslate("Localizable", "To:") + " " + root.compose.recipientsText
                enabled: root.compose.canChangeRecipients
                onClicked: root.compose.openChooser()
            }
            PlainButton {
                id: addButton

                objectName: "composeAddRecipient"
                visible: root.compose.canChangeRecipients
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                text: qsTranslate("Localizable", "Add Recipient")
                onClicked: root.compose.openChooser()

                background: Rectangle {
                    radius: 14
                    border.width: addButton.visualFocus ? 2.5 : 1.5
                    border.color: Theme.blueTextColor
                    color: "transparent"
                }
                Text {
                    anchors.centerIn: parent
                    text: "+"
                    color: Theme.blueTextColor
                    font: Theme.font(Theme.body1, "semibold")
                }
            }
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
        TextField {
            id: subjectField

            objectName: "SUBJECT_FIELD"
            width: parent.width
            height: 48
            leftPadding: 16
            placeholderText: qsTranslate("Localizable", "Subject")
            Accessible.name: subjectField.placeholderText
            text: root.compose.subject
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
            background: Item {}
            // The draft refuses a change past the subject's limit (a paste, most often) whole; the field
            // goes back to what the draft holds.
            onTextEdited: {
                root.compose.subject = text
                if (text !== root.compose.subject) {
                    const cursor = cursorPosition - (text.length - root.compose.subject.length)
                    text = root.compose.subject
                    cursorPosition = Math.max(0, Math.min(cursor, text.length))
                }
            }
            onAccepted: bodyArea.forceActiveFocus()
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    ScrollView {
        anchors.top: fields.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        enabled: !root.compose.sending

        TextArea {
            id: bodyArea

            objectName: "MESSAGE_BODY_FIELD"
            leftPadding: 16
            rightPadding: 16
            topPadding: 12
            wrapMode: TextEdit.Wrap
            placeholderText: qsTranslate("Localizable", "Message")
            Accessible.name: bodyArea.placeholderText
            text: root.compose.body
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
            background: Item {}
            onTextChanged: root.compose.body = text
            Component.onCompleted: {
                // A reply or forward starts writing above the quoted message.
                if (root.compose.isReply) {
                    bodyArea.cursorPosition = 0
                    bodyArea.forceActiveFocus()
                }
            }
        }
    }

    BusyIndicator {
        objectName: "composeSending"
        anchors.centerIn: parent
        running: root.compose.sending
        visible: running
    }
}
