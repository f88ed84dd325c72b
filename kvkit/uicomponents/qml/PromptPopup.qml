pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// An alert that asks for one line of text: the title, the field, and OK beside Cancel, on an alert's card
// over the dimmed screen. It shows while `shown`; OK (or Return in the field) emits accepted() with the text,
// Cancel and Escape emit cancelled(), and whoever opened it clears `shown`. The field keeps its text from one
// showing to the next until the opener calls clear(). Modal: what it covers takes no touch and a screen
// reader does not read it (ModalLayers). The card carries the prompt's objectName; the field and the buttons
// are named by `fieldName`, `okName` and `cancelName`.
CardPopup {
    id: root

    property string placeholderText
    // A password: the field shows dots.
    property bool secret: false
    property string fieldName: "promptField"
    property string okName: "promptOk"
    property string cancelName: "promptCancel"
    readonly property alias text: field.text

    signal accepted(string text)
    signal cancelled()

    function clear() {
        field.clear()
    }

    escapable: true
    cardRadius: 14
    cardColor: "#F7F8F8"
    dimColor: Theme.dimColor
    width: !parent ? 0 : Math.min(300, parent.width - 64)
    onOpened: field.forceActiveFocus()
    onEscaped: root.cancelled()

    Column {
        id: card

        width: parent ? parent.width : 0

        Text {
            width: card.width
            topPadding: 20
            bottomPadding: 12
            leftPadding: 16
            rightPadding: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.title
            font: Theme.font(Theme.head4, "semibold")
            color: Theme.sysColorOnSurface
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TextField {
            id: field

            objectName: root.fieldName
            x: 16
            width: card.width - 32
            echoMode: root.secret ? TextInput.Password : TextInput.Normal
            placeholderText: root.placeholderText
            font: Theme.font(Theme.body2, "regular")
            Accessible.name: root.placeholderText
            onAccepted: ok.clicked()
        }
        Item {
            width: 1
            height: 16
        }
        KVDivider {
            width: card.width
            color: Theme.outlineVariantLight
        }
        Row {
            width: card.width
            height: 44

            PromptButton {
                id: ok

                objectName: root.okName
                width: (card.width - 1) / 2
                text: qsTranslate("Localizable", "OK")
                font: Theme.font(Theme.head4, "semibold")
                onClicked: root.accepted(field.text)
            }
            Rectangle {
                width: 1
                height: parent.height
                color: Theme.outlineVariantLight
            }
            PromptButton {
                objectName: root.cancelName
                width: (card.width - 1) / 2
                text: qsTranslate("Localizable", "Cancel")
                font: Theme.font(Theme.head4, "regular")
                onClicked: root.cancelled()
            }
        }
    }

    component PromptButton: PlainButton {
        id: button

        height: 44

        Rectangle {
            anchors.fill: parent
            color: button.down ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
        }
        Text {
            anchors.centerIn: parent
            width: parent.width - 16
            text: button.text
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font: button.font
            color: Theme.brandColor
        }
    }
}
