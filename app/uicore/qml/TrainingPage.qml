pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The training module's page: the server's introduction of the training app in a web view.
Rectangle {
    id: root

    required property TrainingViewController controller
    // Tests run without a browser engine; the page's logic is the controller's.
    property bool webContentEnabled: true

    objectName: "trainingPage"
    color: "white"
    ViewLifecycle.controller: root.controller

    Loader {
        id: web

        objectName: "trainingWebContent"
        anchors.fill: parent
        active: root.webContentEnabled && String(root.controller.pageUrl) !== ""
        source: "PopUpWebContent.qml"
        onLoaded: {
            const view = web.item as PopUpWebContent
            view.decide = function(address, userInitiated) { return root.controller.decidePolicy(address) }
            view.url = root.controller.pageUrl
        }
    }
}
