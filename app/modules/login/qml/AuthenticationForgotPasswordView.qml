pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.Login

// Forgot password: the user name, then where the reset link can go.
ForgotFlowFrame {
    id: root

    readonly property AuthenticationForgotPasswordViewModel model_: root.viewModel as AuthenticationForgotPasswordViewModel

    objectName: "forgotPasswordView"
    showsCancel: true

    Connections {
        target: root.model_
        function onDismissKeyboardRequested() { root.forceActiveFocus() }
    }

    ForgotFlowText {
        objectName: "forgotPasswordPrompt"
        text: qsTr("Forgot your password? It happens! If you have logged in to Kelvaro before and set up your email or mobile phone, we can send a link to reset your password.")
    }
    LoginTextField {
        id: field

        objectName: "forgotUsernameField"
        width: parent.width
        placeholderText: qsTr("Username")
        text: root.model_ ? root.model_.inputUsername : ""
        onTextEdited: root.model_.inputUsername = field.text
        rightPadding: 36
        color: "gray"

        ForgotFlowClearButton {
            objectName: "forgotUsernameClearButton"
            clearedField: field
            onClicked: root.model_.inputUsername = ""
        }
    }
    Item {
        width: 1
        height: 28
    }
    ForgotFlowButton {
        objectName: "forgotContinueButton"
        text: qsTr("Continue")
        onClicked: root.model_.continueTapped()
    }
}
