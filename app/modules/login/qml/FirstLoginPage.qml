pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Login

// The first-time-login form: the server's setup page, opened with the session's token.
Item {
    id: root

    required property FirstLoginViewController controller
    property bool isPad: false
    // Tests run without a browser engine; the page's logic is the controller's.
    property bool webContentEnabled: true

    objectName: "firstLoginPage"
    ViewLifecycle.controller: root.controller

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    LoginSheetBar {
        id: bar

        width: parent.width
        title: qsTr("Welcome")
        leftTitle: qsTr("Cancel")
        leftName: "firstLoginCancelButton"
        onLeftClicked: root.controller.cancelAction()
    }
    Text {
        objectName: "firstLoginUnavailable"
        visible: !root.controller.hasForm
        anchors.centerIn: parent
        width: parent.width - 64
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Your session has ended. Cancel and log in again to finish setting up your account.")
        color: Theme.lightTextColor
        font: Theme.font(Theme.body1, "regular")
    }
    Loader {
        id: web

        objectName: "firstLoginWebContent"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: root.webContentEnabled && root.controller.hasForm
        source: "LoginWebContent.qml"
        onLoaded: {
            const view = web.item
            view.decide = function(address, type) {
                const kind = type === 0 ? FirstLoginViewController.LinkClicked
                           : type === 2 ? FirstLoginViewController.FormSubmitted : FirstLoginViewController.Other
                return root.controller.decidePolicy(address, kind)
            }
            view.started.connect(root.controller.didStartProvisionalNavigation)
            view.finished.connect(root.controller.didFinish)
            view.url = root.controller.formUrl
        }
    }
    BusyIndicator {
        objectName: "firstLoginBusyIndicator"
        anchors.centerIn: parent
        running: root.controller.busy
        visible: running
    }
}
