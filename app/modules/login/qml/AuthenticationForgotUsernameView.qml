pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.Login

// The forgot-user-name entry: find the account by e-mail address or by mobile phone number.
ForgotFlowFrame {
    id: root

    readonly property AuthenticationForgotUsernameViewModel model_: root.viewModel as AuthenticationForgotUsernameViewModel
    showsCancel: true
    objectName: "forgotUsernameView"

    ForgotFlowText {
        text: qsTr("It happens! Please provide your email address or mobile phone number linked to your account and we can send your username.")
    }
    Column {
        width: parent.width
        spacing: 8

        ForgotFlowButton {
            objectName: "forgotUsernameEmailButton"
            text: qsTr("Email")
            onClicked: root.model_.showEmail()
        }
        ForgotFlowText {
            text: qsTr("or")
            topPadding: 0
            bottomPadding: 0
            horizontalAlignment: Text.AlignHCenter
        }
        ForgotFlowButton {
            objectName: "forgotUsernamePhoneButton"
            text: qsTr("Mobile Phone")
            onClicked: root.model_.showPhone()
        }
    }
}
