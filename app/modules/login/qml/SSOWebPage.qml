pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Login

// The single-sign-on page: the identity provider's login pages, in a web view that keeps no data.
Item {
    id: root

    required property SSOWebPageController controller
    property bool isPad: false
    // Tests run without a browser engine; the page's logic is the controller's.
    property bool webContentEnabled: true

    objectName: "ssoWebPage"
    ViewLifecycle.controller: root.controller

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    LoginSheetBar {
        id: bar

        width: parent.width
        title: root.controller.title
        leftTitle: qsTr("Cancel")
        leftName: "ssoCancelButton"
        onLeftClicked: root.controller.closeAction()
    }
    Loader {
        id: web

        objectName: "ssoWebContent"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: root.webContentEnabled && root.controller.canLoad
        source: "LoginWebContent.qml"
        onLoaded: {
            const view = web.item
            view.decide = function(address, type) { return root.controller.decidePolicy(address, type === 2) }
            view.openWindow = function(address) { root.controller.createWebView(address) }
            view.started.connect(root.controller.didStartProvisionalNavigation)
            view.finished.connect(root.controller.didFinish)
            view.url = root.controller.startUrl
        }
    }
    Connections {
        target: root.controller
        function onStopLoadingRequested() {
            const view = web.item as LoginWebContent
            if (view)
                view.stop()
        }
    }
    BusyIndicator {
        objectName: "ssoBusyIndicator"
        anchors.centerIn: parent
        running: root.controller.busy
        visible: running
    }
}
