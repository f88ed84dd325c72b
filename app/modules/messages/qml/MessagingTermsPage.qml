pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The messaging terms of use, accepted once on the device before the first message is written.
Rectangle {
    id: root

    signal accepted()
    signal declined()

    objectName: "messagingTerms"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Terms of Use")
        leadingTitle: qsTranslate("Localizable", "Decline")
        trailingTitle: qsTranslate("Localizable", "Accept")
        leadingName: "termsDeclineButton"
        trailingName: "termsAcceptButton"
        onLeadingTapped: root.declined()
        onTrailingTapped: root.accepted()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: notice.implicitHeight + 40
        clip: true

        Text {
            id: notice

            objectName: "messagingTermsText"
            x: 20
            y: 20
            width: parent.width - 40
            wrapMode: Text.Wrap
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
            text: qsTranslate("Localizable", "Any communication through Kelvaro messaging is strictly for valid business communication. It must be professional, within the scope of your employment and consistent with Kelvaro Corporate's policies and with state and federal employment laws. Solicitation of any kind is prohibited and is a violation of company policy.\n\nCommunications on or through the system may be monitored to ensure compliance with the stated guidelines and regulations on the use of the system.")
        }
    }
}
