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
        title: root.noteEditor ? root.noteEditor.title + "\n" + root.noteEditor.subtitle : ""
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "shiftNoteCloseButton"
        trailingTitle: qsTranslate("Localizable", "Save")
        trailingName: "shiftNoteSaveButton"
        onLeadingTapped: root.noteEditor.close()
        onTrailingTapped: root.noteEditor.save()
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
