pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The single-sign-on box of the login screen: the company's name, then its identity provider's page.
Rectangle {
    id: root

    // The login screen the box is part of: its controller, and whether its form has faded in.
    required property AuthenticationPage page

    objectName: "loginSSOView"
    height: ssoContent.implicitHeight
    radius: 12
    color: "white"
    opacity: root.page.formShown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: root.page.controller.fadeDuration; easing.type: Easing.InOutQuad } }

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
            text: root.page.controller.providerName
            onTextEdited: root.page.controller.providerName = companyField.text
            onAccepted: root.page.controller.textFieldShouldReturn(AuthenticationViewController.Company)
        }
        KVButton {
            id: continueButton

            objectName: "ssoContinueButton"
            width: ssoContent.width - 40
            height: 46
            text: qsTr("Continue")
            onClicked: root.page.controller.continueButtonPressed()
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
            onClicked: root.page.controller.globalProfileButtonAction()
        }
    }
}
