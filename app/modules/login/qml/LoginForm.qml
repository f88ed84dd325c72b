pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The login screen's brand and credential box over its background: everything the launch splash covers.
// The page makes it once the splash has been drawn, so the form's faces, controls and their accessible
// parts are not laid out under the opaque splash before the app's first frame.
Item {
    id: root

    required property AuthenticationViewController controller
    required property bool isPad
    // Set by the page once the form may fade in; false when made, so the fade runs from the start.
    property bool formShown: false

    readonly property real boxWidth: Math.min(310, width - 2 * 32)

    // The page asks for the password field after a failed log-in.
    function focusPassword() { passwordField.forceActiveFocus() }

    // A tap beside the fields: the page takes the keyboard away.
    signal dismissKeyboard()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(Theme.brandColor, 1.08) }
            GradientStop { position: 1.0; color: Qt.darker(Theme.brandColor, 1.35) }
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 64)
        boundsBehavior: Flickable.StopAtBounds

        // A tap outside the fields takes the keyboard away.
        MouseArea {
            width: flick.contentWidth
            height: flick.contentHeight
            onClicked: root.dismissKeyboard()
        }

        Column {
            id: content

            width: root.boxWidth
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(32, (parent.height - implicitHeight) / 2 - (root.isPad ? 20 : 30))
            spacing: 28

            Column {
                id: brand

                objectName: "appImageView"
                width: parent.width
                spacing: 10

                // At its drawn size: Qt Quick loads it at that size times the screen's pixel ratio.
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "image://resourcesvg/qt/qml/Kelvaro/Login/images/kv-logo-white.svg"
                    width: 72
                    height: 72
                    sourceSize.width: 72
                    sourceSize.height: 72
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Kelvaro"
                    color: "white"
                    font: Theme.font(Theme.head1, "bold", 0.5)
                }

                // The hidden change-host gesture: a long press on the logo.
                TapHandler {
                    onLongPressed: root.controller.changeHostURLGestureRecognizer()
                }
            }

            Rectangle {
                id: loginBox

                objectName: "loginBoxView"
                width: parent.width
                height: boxContent.implicitHeight
                radius: 12
                color: "white"
                opacity: root.formShown ? 1 : 0
                visible: opacity > 0 && !root.controller.ssoBoxVisible
                Behavior on opacity { NumberAnimation { duration: root.controller.fadeDuration; easing.type: Easing.InOutQuad } }

                // A soft shadow under the card.
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    anchors.topMargin: 3
                    anchors.bottomMargin: -3
                    radius: parent.radius
                    color: Qt.rgba(0, 0, 0, 0.10)
                }

                Column {
                    id: boxContent

                    width: parent.width
                    topPadding: 30
                    bottomPadding: 20
                    leftPadding: 20
                    rightPadding: 20
                    spacing: 14

                    Text {
                        width: boxContent.width - 40
                        text: qsTr("Log In")
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.head3, "semibold")
                    }

                    LoginTextField {
                        id: usernameField

                        objectName: "usernameTextField"
                        width: boxContent.width - 40
                        placeholderText: qsTr("User Name")
                        text: root.controller.username
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        onTextEdited: root.controller.username = text
                        onAccepted: root.controller.textFieldShouldReturn(AuthenticationViewController.Username)
                    }

                    LoginTextField {
                        id: passwordField

                        objectName: "passwordTextField"
                        width: boxContent.width - 40
                        placeholderText: qsTr("Password")
                        text: root.controller.password
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                        onTextEdited: root.controller.password = text
                        onAccepted: root.controller.textFieldShouldReturn(AuthenticationViewController.Password)
                    }

                    KVButton {
                        id: loginButton

                        objectName: "loginButton"
                        width: boxContent.width - 40
                        height: 46
                        text: qsTr("Log In")
                        onClicked: root.controller.loginButtonAction()
                        contentItem: Text {
                            text: loginButton.text
                            color: "white"
                            font: Theme.font(Theme.body1, "semibold")
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 8
                            color: loginButton.down ? Qt.darker(Theme.brandColor, 1.15) : Theme.brandColor
                        }
                    }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6

                        Text {
                            objectName: "forgotLabel"
                            text: root.controller.forgotText
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body2, "regular")
                        }
                        LinkButton {
                            objectName: "forgotUsernameButton"
                            text: qsTr("User Name")
                            onClicked: root.controller.forgotUsernameButtonAction()
                        }
                        Text {
                            text: "·"
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body2, "regular")
                        }
                        LinkButton {
                            objectName: "forgotPasswordButton"
                            text: qsTr("Password")
                            onClicked: root.controller.forgotPasswordButtonAction()
                        }
                    }

                    // The biometric control: the stored credential of the typed user name. Made when first shown:
                    // its symbols are in no face of the theme, so laying it out looks a fallback face up.
                    KeptLoader {
                        anchors.horizontalCenter: parent.horizontalCenter
                        wanted: root.controller.biometricVisible
                        visible: root.controller.biometricVisible
                        Component.onCompleted: setSource("LoginBiometricRow.qml", {controller: root.controller})
                    }
                }
            }

            // The single-sign-on box: the company's name, then its identity provider's page. Made when first
            // shown: a store without single sign-on never shows it, and its title's face and its controls were
            // otherwise made and laid out before the first frame.
            KeptLoader {
                width: parent.width
                wanted: root.controller.ssoBoxVisible
                opacity: root.formShown ? 1 : 0
                visible: status === Loader.Ready && opacity > 0 && root.controller.ssoBoxVisible
                Behavior on opacity { NumberAnimation { duration: root.controller.fadeDuration; easing.type: Easing.InOutQuad } }
                Component.onCompleted: setSource("LoginSSOBox.qml", {controller: root.controller})
            }

            LinkButton {
                objectName: "questionsAboutLoginButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Questions about logging in?")
                textColor: "white"
                opacity: root.formShown ? 1 : 0
                onClicked: root.controller.questionsAboutLoginAction()
            }
        }
    }
}
