pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderRoster

// The tablet's pop-over of the day's notes: author, creation and message of each.
Rectangle {
    id: root

    required property OlderRosterNotesController controller

    signal closeRequested()

    objectName: "olderRosterNotesPage"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Day Notes")
        leadingTitle: ""
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "olderRosterNotesDoneButton"
        onTrailingTapped: root.closeRequested()
    }

    ListView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.controller.noteRows
        delegate: Item {
            id: note

            required property olderRosterRow modelData

            width: ListView.view.width
            height: column.implicitHeight + 16

            Column {
                id: column

                x: 16
                y: 8
                width: parent.width - 32
                spacing: 2

                Row {
                    spacing: 5

                    Text {
                        id: author

                        text: note.modelData.title
                        font: Theme.font(Theme.body2, "medium")
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        anchors.baseline: author.baseline
                        text: note.modelData.subtitle
                        font: Theme.font(Theme.body4, "light")
                        color: "#4D4D4D"
                    }
                }
                Text {
                    objectName: "olderRosterPadNoteMessage"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: note.modelData.detail
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurface
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }
}
