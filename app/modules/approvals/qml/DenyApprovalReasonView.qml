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

    // A modal screen's bar: its title and buttons in white on the brand colour.
    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Comments")
        leadingTitle: qsTranslate("Localizable", "Cancel")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "denyBarLeading"
        trailingName: "denyBarTrailing"
        // Left enabled while the denial runs: the app's busy indicator takes the taps meanwhile.
        trailingEnabled: root.viewModel.canSend(editor.text)
        // The keyboard goes down before the screen closes or the denial is sent.
        onLeadingTapped: {
            editor.focus = false
            root.viewModel.cancel()
        }
        onTrailingTapped: {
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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        topPadding: 8
        bottomPadding: 8
        leftPadding: 0
        rightPadding: 0
        wrapMode: TextEdit.Wrap
        focus: true
        color: Theme.darkTextColor
        font: Theme.font(Theme.body1, "regular")
        background: Rectangle {
            color: "white"
        }
        Component.onCompleted: forceActiveFocus()
    }
}
