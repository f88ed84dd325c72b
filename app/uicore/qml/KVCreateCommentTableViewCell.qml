pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// The row where a new comment is written: a framed text area.
Item {
    id: root

    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null
    property alias text: editor.text
    property alias placeholderText: editor.placeholderText

    /** Puts the keyboard on the text area, as the writing row does each time it comes up. */
    function beginEditing() {
        editor.forceActiveFocus()
    }

    objectName: "createCommentCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.KVCreateCommentTableViewCell, root.isPad)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 8
        color: "white"
        border.width: editor.activeFocus ? 2 : 1
        border.color: editor.activeFocus ? Theme.brandColor : Theme.outlineVariant

        ScrollView {
            anchors.fill: parent
            anchors.margins: 2

            TextArea {
                id: editor

                objectName: "createCommentTextView"
                Accessible.name: editor.placeholderText
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
                placeholderTextColor: Theme.lightTextColor
                background: null
                // Tab leaves the comment for the next control instead of being written into it.
                Keys.onTabPressed: event => {
                    const next = editor.nextItemInFocusChain(true)
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }
                Keys.onBacktabPressed: event => {
                    const previous = editor.nextItemInFocusChain(false)
                    if (previous)
                        previous.forceActiveFocus(Qt.BacktabFocusReason)
                    event.accepted = true
                }
            }
        }
    }
}
