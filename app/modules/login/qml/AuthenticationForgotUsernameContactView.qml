pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.Login

// Forgot user name by e-mail or by phone: the contact, then Continue.
ForgotFlowFrame {
    id: root

    readonly property AuthForgotUsernameContactViewModel model_: root.viewModel as AuthForgotUsernameContactViewModel

    objectName: root.model_ && root.model_.byPhone ? "forgotUsernamePhoneView" : "forgotUsernameEmailView"

    Connections {
        target: root.model_
        function onDismissKeyboardRequested() { root.forceActiveFocus() }
    }

    ForgotFlowText {
        text: root.model_ ? root.model_.prompt : ""
    }
    LoginTextField {
        id: field

        objectName: "forgotContactField"
        width: parent.width
        placeholderText: root.model_ ? root.model_.placeholder : ""
        inputMethodHints: root.model_ && root.model_.byPhone ? Qt.ImhDialableCharactersOnly : Qt.ImhEmailCharactersOnly
        text: root.model_ ? root.model_.input : ""
        onTextEdited: root.model_.input = field.text
        rightPadding: 36
        color: "gray"

        ForgotFlowClearButton {
            objectName: "forgotContactClearButton"
            clearedField: field
            onClicked: root.model_.input = ""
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
