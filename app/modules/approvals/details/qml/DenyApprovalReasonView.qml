pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.ApprovalDetails

// The reason of a denial, typed in full: "Done" sends it as typed, "Cancel" (or a phone's back) leaves.
Rectangle {
    id: root

    required property ApprovalDenyReasonModel viewModel

    objectName: "denyApprovalReasonView"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: root.width
        title: root.viewModel.title
        leadingTitle: root.viewModel.offersCancel ? qsTranslate("Localizable", "Cancel")
                                                  : qsTranslate("Localizable", "Back")
        leadingName: "denyReasonCancelButton"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "denyReasonDoneButton"
        trailingEnabled: root.viewModel.canSend(editor.text)
        onLeadingTapped: {
            editor.focus = false
            root.viewModel.cancel()
        }
        onTrailingTapped: {
            editor.focus = false
            root.viewModel.deny(editor.text)
        }
    }
    ScrollView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        x: 8
        width: root.width - 16

        TextArea {
            id: editor

            objectName: "denyReasonEditor"
            focus: true
            wrapMode: TextEdit.Wrap
            color: Theme.darkTextColor
            font: Theme.font(Theme.body1, "regular")
            background: null
            Component.onCompleted: editor.forceActiveFocus()
        }
    }
    ApprovalBusyOverlay {
        anchors.fill: parent
        busy: root.viewModel.request.busy
    }
    AlertView {
        parent: root.Window.contentItem
        presenter: root.viewModel.alerts
    }
}
