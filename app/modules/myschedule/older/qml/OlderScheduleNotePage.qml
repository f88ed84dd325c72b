pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// The whole note of one of the user's shifts, read-only, under "Shift Notes" and the shift's owner.
Rectangle {
    id: root

    required property OlderScheduleNoteController controller

    objectName: "olderScheduleNotePage"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "olderScheduleNoteClose"
        onLeadingTapped: root.controller.close()

        Column {
            anchors.centerIn: parent

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Localizable", "Shift Notes")
                font: Theme.font(Theme.body1, "bold")
                color: "white"
            }
            Text {
                objectName: "olderScheduleNoteOwner"
                anchors.horizontalCenter: parent.horizontalCenter
                // A name from the server: never read as markup.
                textFormat: Text.PlainText
                text: root.controller.owner
                font: Theme.font(Theme.body3, "light")
                color: "white"
            }
        }
    }

    ScrollView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: availableWidth

        TextArea {
            objectName: "olderScheduleNoteText"
            Accessible.name: qsTranslate("Localizable", "Shift Notes")
            readOnly: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            padding: 8
            text: root.controller.text
            font: Theme.font(Theme.body1, "regular")
            color: Theme.sysColorOnSurface
            background: null
        }
    }
}
