pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The single-sign-on box of the login screen: the company's name, then its identity provider's page. It
// fades in with the form, from the Loader that holds it on the login screen.
Rectangle {
    id: root

    required property AuthenticationViewController controller

    objectName: "loginSSOView"
    height: ssoContent.implicitHeight
    radius: 12
    color: "white"

    Column {
        id: ssoContent

        width: parent.width
        topPadding: 30
        bottomPadding: 20
        leftPadding: 20
        rightPadding: 20
        spacing: 14

        Text {
            width: ssoContent.width - 40
            text: qsTr("Log in with your company")
            color: Theme.darkTextColor
            font: Theme.font(Theme.head4, "semibold")
        }
        LoginTextField {
            id: companyField

            objectName: "providerNameTextField"
            width: ssoContent.width - 40
            placeholderText: qsTr("Company")
            text: root.controller.providerName
            onTextEdited: root.controller.providerName = companyField.text
            onAccepted: root.controller.textFieldShouldReturn(AuthenticationViewController.Company)
        }
        KVButton {
            id: continueButton

            objectName: "ssoContinueButton"
            width: ssoContent.width - 40
            height: 46
            text: qsTr("Continue")
            onClicked: root.controller.continueButtonPressed()
            contentItem: Text {
                text: continueButton.text
                color: "white"
                font: Theme.font(Theme.body1, "semibold")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 8
                color: continueButton.down ? Qt.darker(Theme.brandColor, 1.15) : Theme.brandColor
            }
        }
        LinkButton {
            objectName: "globalProfileButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Log in with your Kelvaro profile")
            onClicked: root.controller.globalProfileButtonAction()
        }
    }
}
