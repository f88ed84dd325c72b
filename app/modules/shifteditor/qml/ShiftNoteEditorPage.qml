pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.ShiftEditor

// The note of a shift: Close and Save around a text area; the owner's name under the title.
Rectangle {
    id: root

    required property ShiftNoteEditor noteEditor

    objectName: "shiftNoteEditor"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "shiftNoteCloseButton"
        trailingTitle: qsTranslate("Localizable", "Save")
        trailingName: "shiftNoteSaveButton"
        onLeadingTapped: root.noteEditor.close()
        onTrailingTapped: root.noteEditor.save()

        // The title over the name of the shift's owner.
        Column {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 160)

            Text {
                objectName: "shiftNoteTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.noteEditor ? root.noteEditor.title : ""
                font.family: Theme.font(Theme.body1, "bold").family
                font.weight: Theme.font(Theme.body1, "bold").weight
                font.pixelSize: 16
                color: "white"
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "shiftNoteSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: text !== ""
                textFormat: Text.PlainText
                text: root.noteEditor ? root.noteEditor.subtitle : ""
                font.family: Theme.font(Theme.body1, "light").family
                font.weight: Theme.font(Theme.body1, "light").weight
                font.pixelSize: 13
                color: "white"
                elide: Text.ElideRight
            }
        }
    }

    ScrollView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        TextArea {
            id: area

            objectName: "shiftNoteText"
            Accessible.name: root.noteEditor ? root.noteEditor.title : ""
            padding: 8
            wrapMode: TextEdit.Wrap
            // The notes' own regular 13 points, between the theme's sizes.
            font.family: Theme.font(Theme.body2, "regular").family
            font.pixelSize: 13
            text: root.noteEditor ? root.noteEditor.text : ""
            Component.onCompleted: {
                // The keyboard opens with the caret after the note, where the user goes on writing.
                cursorPosition = length
                forceActiveFocus()
            }
            onTextChanged: {
                if (!root.noteEditor)
                    return
                // Past the limit the change is refused whole: the field goes back to the last text, its
                // caret where it stood before the change.
                if (!root.noteEditor.proposeText(text)) {
                    const caret = cursorPosition - (text.length - root.noteEditor.text.length)
                    text = root.noteEditor.text
                    cursorPosition = Math.max(0, Math.min(caret, length))
                }
            }
        }
    }
}
