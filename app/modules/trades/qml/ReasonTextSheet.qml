pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The free-text reason in a sheet of its own: Cancel, the title and Done over a field that keeps at most
// 128 characters. Done stays off while the field is empty. Any way out but Done (Cancel, Escape, a tap
// beside the tablet's sheet) counts as cancelled, so the screen can go back to the reason chosen before.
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
        root.draft = text.slice(0, 128)
        root.answered = false
        root.open()
    }

    objectName: "reasonTextSheet"
    // The overlay spans the window: a wide one is a tablet's.
    isPad: parent ? parent.width >= 700 : false
    width: !parent ? 0 : isPad ? Math.min(540, parent.width - 80) : parent.width
    height: !parent ? 0 : isPad ? Math.min(420, parent.height - 80) : parent.height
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
            trailingEnabled: root.draft.trim().length > 0
            onLeadingTapped: root.close()
            onTrailingTapped: {
                if (root.draft.trim().length === 0)
                    return
                root.answered = true
                root.done(root.draft)
                root.close()
            }
        }

        ReasonEditor {
            objectName: "reasonSheetText"
            anchors.top: bar.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            placeholder: root.placeholder
            text: root.draft
            onEdited: text => root.draft = text.slice(0, 128)
        }
    }
}
