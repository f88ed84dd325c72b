pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals

// The reason of a denial, sent exactly as typed; "Done" waits for a reason unless none is needed.
Rectangle {
    id: root

    required property DenyApprovalReasonViewModel viewModel

    objectName: "denyApprovalReasonView"
    color: "white"

    ApprovalDetailsBar {
        id: bar

        namePrefix: "denyBar"
        title: qsTr("Comments")
        leadingText: qsTr("Cancel")
        trailingText: qsTr("Done")
        trailingEnabled: !root.viewModel.request.busy && root.viewModel.canSend(editor.text)
        onLeading: root.viewModel.cancel()
        // The keyboard goes down before the denial runs, however "Done" was pressed.
        onTrailing: {
            editor.focus = false
            root.viewModel.deny(editor.text)
        }
    }

    TextArea {
        id: editor

        objectName: "denyReasonEditor"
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
        Component.onCompleted: forceActiveFocus()
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: root.viewModel.request.busy
        visible: running
    }
}
