pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails

// Why an availability change is denied, sent exactly as typed once it is not empty. A tablet leaves it by
// "Cancel", a phone by its back arrow.
Rectangle {
    id: root

    required property DenyVxqAvailabilityReasonViewModel viewModel

    objectName: "denyVxqAvailabilityReasonView"
    color: "white"

    ApprovalDetailsBar {
        id: bar

        namePrefix: "denyAvailabilityBar"
        title: qsTranslate("Localizable", "Reason")
        showsBack: !root.viewModel.isPad
        leadingText: root.viewModel.isPad ? qsTranslate("Localizable", "Cancel") : ""
        trailingText: qsTranslate("Localizable", "Done")
        // Left enabled while the denial runs: the app's busy indicator takes the taps meanwhile.
        trailingEnabled: editor.text !== ""
        onBack: root.viewModel.leave()
        onLeading: root.viewModel.leave()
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
        x: 8
        width: parent.width - 16
        padding: 8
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
