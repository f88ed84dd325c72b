pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals

// The reason of a denial or an approval: typing stops at the pane's limit (none when 0); "Done" sends the
// text as it stands.
Rectangle {
    id: root

    required property int limit
    // What the reason already reads, to go on from.
    property string initialText: ""

    signal done(string text)
    signal cancelled()

    objectName: "olderApprovalReasonView"
    color: "white"

    ApprovalDetailsBar {
        id: bar

        namePrefix: "olderReasonBar"
        title: qsTr("Reason")
        leadingText: qsTr("Cancel")
        trailingText: qsTr("Done")
        onLeading: root.cancelled()
        onTrailing: root.done(editor.text)
    }

    TextArea {
        id: editor

        objectName: "olderReasonEditor"
        Accessible.name: bar.title
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        padding: 16
        wrapMode: TextEdit.Wrap
        focus: true
        color: Theme.darkTextColor
        font: Theme.font(Theme.body1, "regular")
        background: Rectangle {
            color: "white"
        }
        // The text as it last stood within the limit.
        property string accepted: ""

        // An edit that would pass the limit is refused whole, a paste too: the text stays as it was.
        onTextChanged: {
            if (root.limit > 0 && editor.length > root.limit) {
                const cursor = Math.max(0, editor.cursorPosition - (editor.length - editor.accepted.length))
                editor.text = editor.accepted
                editor.cursorPosition = Math.min(cursor, editor.length)
            } else {
                editor.accepted = editor.text
            }
        }
        Component.onCompleted: {
            editor.text = root.initialText
            editor.cursorPosition = editor.length
            forceActiveFocus()
        }
    }
}
