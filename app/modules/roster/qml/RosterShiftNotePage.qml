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
                // Open Sans Light 13, between the theme's sizes.
                font.family: Theme.font(Theme.body3, "light").family
                font.weight: Theme.font(Theme.body3, "light").weight
                font.pixelSize: 13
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
            // The roster's note text: Open Sans 13.
            font.family: Theme.font(Theme.body3, "regular").family
            font.weight: Theme.font(Theme.body3, "regular").weight
            font.pixelSize: 13
            color: Theme.sysColorOnSurface
            background: null
        }
    }
}
