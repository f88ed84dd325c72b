pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.Login

// Where the reset link goes: the two contacts exactly as the server sent them.
ForgotFlowFrame {
    id: root

    readonly property AuthForgotPasswordRetrievalViewModel model_: root.viewModel as AuthForgotPasswordRetrievalViewModel

    objectName: "forgotRetrievalView"

    ForgotFlowText {
        text: qsTr("Please choose where you'd like to send your reset password link.")
    }
    Column {
        width: parent.width
        spacing: 8

        ForgotFlowButton {
            objectName: "forgotRetrievalEmailButton"
            text: root.model_ ? root.model_.email : ""
            onClicked: root.model_.emailTapped()
        }
        ForgotFlowText {
            text: qsTr("or")
            topPadding: 0
            bottomPadding: 0
            horizontalAlignment: Text.AlignHCenter
        }
        ForgotFlowButton {
            objectName: "forgotRetrievalPhoneButton"
            text: root.model_ ? root.model_.phone : ""
            onClicked: root.model_.phoneTapped()
        }
    }
}
