pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Roster

// The whole note of a shift, read-only, under "Shift Notes" and the employee's name.
Rectangle {
    id: root

    required property RosterShiftNoteController controller

    objectName: "rosterShiftNotePage"
    color: "white"

    Rectangle {
        id: bar

        width: parent.width
        height: 56
        color: Theme.brandColor

        BarButton {
            objectName: "rosterShiftNoteCloseButton"
            height: parent.height
            emphasized: false
            text: qsTranslate("Localizable", "Close")
            onClicked: root.controller.closeShiftNote()
        }
        Column {
            anchors.centerIn: parent

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Localizable", "Shift Notes")
                font: Theme.font(Theme.body1, "bold")
                color: "white"
            }
            Text {
                objectName: "rosterShiftNoteEmployee"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.controller.noteEmployee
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
            objectName: "rosterShiftNoteText"
            Accessible.name: qsTranslate("Localizable", "Shift Notes")
            readOnly: true
            wrapMode: TextEdit.Wrap
            padding: 8
            text: root.controller.noteText
            font: Theme.font(Theme.body1, "regular")
            color: Theme.sysColorOnSurface
            background: null
        }
    }
}
