pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The free-text reason in a sheet of its own: Cancel, the title and Done over a field. Done stays off while
// the field is empty. The sheet counts no characters: the screen that opens it keeps as much as it allows.
// Any way out but Done (Cancel, Escape, a tap beside the tablet's sheet) counts as cancelled, so the screen
// can go back to the reason chosen before.
SheetPopup {
    id: root

    property string title
    property string placeholder
    property string draft
    // Done was tapped: the closing that follows is not a cancel.
    property bool answered: false

    signal done(string text)
    signal cancelled()

    /** Opens on `text`, the comment given last. */
    function start(text: string) {
        root.draft = text
        root.answered = false
        root.open()
    }

    objectName: "reasonTextSheet"
    // The overlay spans the window: a wide one is a tablet's.
    isPad: parent ? parent.width >= 700 : false
    width: !parent ? 0 : isPad ? Math.min(540, parent.width - 80) : parent.width
    height: !parent ? 0 : isPad ? Math.min(420, parent.height - 80) : parent.height
    // Typing starts as the sheet shows.
    onOpened: editor.focusField()
    onDismissed: {
        if (!root.answered)
            root.cancelled()
        root.answered = false
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.lightGrayBackgroundColor

        SheetNavigationBar {
            id: bar

            width: parent.width
            title: root.title
            leadingName: "reasonSheetCancel"
            trailingTitle: qsTr("Done")
            trailingName: "reasonSheetDone"
            // Blanks are a text too: only an empty field holds Done back, and the text goes as typed.
            trailingEnabled: root.draft.length > 0
            onLeadingTapped: root.close()
            onTrailingTapped: {
                if (root.draft.length === 0)
                    return
                root.answered = true
                root.done(root.draft)
                root.close()
            }
        }

        ReasonEditor {
            id: editor

            objectName: "reasonSheetText"
            anchors.top: bar.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            placeholder: root.placeholder
            text: root.draft
            onEdited: text => root.draft = text
        }
    }
}
