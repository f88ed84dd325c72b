pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Login

// The login screen: the launch splash, the credential box and the recovery links over the brand
// background. Every decision lives in the controller; this file only lays out and forwards actions.
FocusScope {
    id: root

    required property AuthenticationViewController controller
    // Phones show the logo above the box; tablets centre a wider composition.
    property bool isPad: false

    readonly property real boxWidth: Math.min(310, width - 2 * 32)
    // The splash fades out only once it has been drawn: a fade begun before the window's first frame
    // would blend the whole window at that frame (Qt's raster engine starts its painting threads for
    // it) and spend the fade's start on a screen not yet shown.
    property bool splashDrawn: false
    readonly property bool formShown: root.controller.formVisible && root.splashDrawn

    objectName: "authenticationPage"
    ViewLifecycle.controller: root.controller

    Connections {
        target: root.Window.window
        enabled: !root.splashDrawn
        function onFrameSwapped() { root.splashDrawn = true }
    }

    Connections {
        target: root.controller
        function onFocusPasswordRequested() { passwordField.forceActiveFocus() }
        function onDismissKeyboardRequested() { root.forceActiveFocus() }
    }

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
            onClicked: root.forceActiveFocus()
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
                    Loader {
                        property bool made: false

                        anchors.horizontalCenter: parent.horizontalCenter
                        active: made || root.controller.biometricVisible
                        visible: root.controller.biometricVisible
                        onLoaded: made = true
                        Component.onCompleted: setSource("LoginBiometricRow.qml", {controller: root.controller})
                    }
                }
            }

            // The single-sign-on box: the company's name, then its identity provider's page. Made when first
            // shown: a store without single sign-on never shows it, and its title's face and its controls were
            // otherwise made and laid out before the first frame.
            Loader {
                property bool made: false

                width: parent.width
                active: made || root.controller.ssoBoxVisible
                opacity: root.formShown ? 1 : 0
                visible: status === Loader.Ready && opacity > 0 && root.controller.ssoBoxVisible
                Behavior on opacity { NumberAnimation { duration: root.controller.fadeDuration; easing.type: Easing.InOutQuad } }
                onLoaded: made = true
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

    // The launch splash, laid over the screen until the form has faded in.
    Rectangle {
        id: splash

        objectName: "splashView"
        anchors.fill: parent
        color: Theme.brandColor
        visible: root.controller.splashVisible
        opacity: root.formShown ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: root.controller.fadeDuration } }

        // Loaded at its drawn size (Qt Quick multiplies the source size by the screen's pixel ratio) and
        // centred on whole pixels, so it is copied as it is: a smoothed draw, even at one to one, blends
        // it in Qt's raster painting threads at the first frame.
        Image {
            anchors.centerIn: parent
            source: "image://resourcesvg/qt/qml/Kelvaro/Login/images/kv-logo-white.svg"
            width: 96
            height: 96
            sourceSize.width: 96
            sourceSize.height: 96
            smooth: false
        }
    }

    // The activity indicator: blocks touches while the controller works.
    Item {
        objectName: "activityIndicator"
        anchors.fill: parent
        visible: root.controller.busy

        // The form under it is dimmed; the launch splash, which hides the form, is not (blending the
        // whole window at the first frame starts Qt's raster painting threads, and nothing waits under it).
        Rectangle {
            anchors.fill: parent
            visible: !splash.visible || splash.opacity < 1
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: 76
            height: 76
            radius: 14
            color: Qt.rgba(0, 0, 0, 0.55)

            BusyIndicator {
                anchors.centerIn: parent
                running: root.controller.busy
                width: 48
                height: 48
            }
        }
    }
}
