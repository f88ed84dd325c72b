pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import QtWebEngine
import Kelvaro.UIComponents
import Kelvaro.UICore

// The training module's page: the server's introduction of the training app in a web view, with the
// client pod on its requests to the server. Until the page has drawn, the screen says it is loading.
ModuleScreen {
    id: root

    required property TrainingViewController controller

    objectName: "trainingPage"
    color: "white"
    ViewLifecycle.controller: root.controller

    // The controller is made by the app, outside this screen: it learns its front here.
    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    Loader {
        id: web

        objectName: "trainingWebContent"
        anchors.fill: parent
        active: root.controller.webContentEnabled && String(root.controller.pageUrl) !== ""
        Component.onCompleted: web.reload()

        function reload() {
            if (!web.active)
                return
            web.setSource("PopUpWebContent.qml", {serverProfile: root.controller.profile as WebEngineProfile})
        }

        onActiveChanged: web.reload()
        onLoaded: {
            const view = web.item as PopUpWebContent
            view.decide = function(address, userInitiated) { return root.controller.decidePolicy(address) }
            view.finished.connect(root.controller.pageFinished)
            view.failed.connect(root.controller.pageFinished)
            view.url = root.controller.pageUrl
        }
    }

    Rectangle {
        objectName: "trainingLoading"
        anchors.fill: parent
        color: "white"
        visible: !root.controller.pageLoaded

        Column {
            anchors.centerIn: parent
            width: parent.width - 64
            spacing: 14

            Basic.BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: 40
                implicitHeight: 40
                running: parent.visible
                palette.dark: Theme.brandColor
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTranslate("Localizable", "Loading the page…")
                font: Theme.font(Theme.body2, "regular")
                color: Qt.rgba(0.4, 0.4, 0.4, 1)
            }
        }
    }
}
