pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The login help page: four short answers and the link to the help centre. It takes its full height.
Rectangle {
    id: root

    required property string helpCenterUrl
    required property ExternalLinkOpener linkOpener

    objectName: "questionsAboutLoggingView"
    color: "white"
    implicitHeight: sections.implicitHeight

    Column {
        id: sections

        width: parent.width
        leftPadding: 16
        rightPadding: 16
        topPadding: 22
        bottomPadding: 24
        spacing: 16

        Repeater {
            model: [
                { heading: qsTr("New Account?"),
                  body: qsTr("Check your email for an invitation to create an account for your current job. If you haven't received it yet, please connect with your manager to get started! As a reminder, each company you work for will require a unique username.") },
                { heading: qsTr("Logging into an Existing Account?"),
                  body: qsTr("Use the \"forgot username or password\" options if you have access to the email linked to your account. Enter the information for your current account, not a username from a previous job for example. Your manager will be able to update the email if needed.") },
                { heading: qsTr("Inactive or Suspended Account?"),
                  body: qsTr("The account with that username is not currently active, so ensure you're not using information from a previous job. Otherwise, contact your manager for further assistance.") }
            ]

            delegate: Column {
                id: section

                required property var modelData

                width: sections.width - 32
                spacing: 4

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: section.modelData.heading
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body1, "medium")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: section.modelData.body
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body2, "regular")
                }
            }
        }

        Column {
            width: sections.width - 32
            spacing: 4

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Still Need Help?")
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.body1, "medium")
            }
            Text {
                objectName: "helpCenterLink"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                // The words of the link are underlined; the sentence itself is shown as written.
                text: root.helpCenterUrl === ""
                      ? "Visit our Customer Success Portal for more information."
                      : "Visit our <a href=\"" + root.helpCenterUrl + "\" style=\"color:" + Theme.sysColorOnTertiaryContainer
                        + "\"><u>Customer Success Portal</u></a> for more information."
                color: Theme.sysColorOnSurface
                linkColor: Theme.sysColorOnTertiaryContainer
                font: Theme.font(Theme.body2, "regular")
                onLinkActivated: link => root.linkOpener.open(link)
                // Keyboard and screen-reader users reach the link through the whole sentence.
                activeFocusOnTab: root.helpCenterUrl !== ""
                Keys.onReturnPressed: root.linkOpener.open(root.helpCenterUrl)
                Keys.onSpacePressed: root.linkOpener.open(root.helpCenterUrl)
                Accessible.role: Accessible.Link
                Accessible.name: "Visit our Customer Success Portal for more information."
                Accessible.onPressAction: root.linkOpener.open(root.helpCenterUrl)
            }
        }
    }
}
