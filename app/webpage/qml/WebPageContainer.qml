pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Kelvaro.UIComponents
import Kelvaro.WebPage

// One server page inside the app: a bar with the page's title and a close button, the page below, and the
// page's error alert over both. What to follow, what to send and when to stop is the controller's.
Rectangle {
    id: root

    required property WebPageController controller

    objectName: "webPageContainer"
    color: "white"
    ViewLifecycle.controller: root.controller

    SheetNavigationBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: root.controller.title
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "webPageCloseButton"
        onLeadingTapped: root.controller.closeAction()
    }

    WebEngineView {
        id: page

        objectName: "webPageView"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        profile: root.controller.profile as WebEngineProfile
        // A failed load is told by the app's alert over an empty page, not by the engine's own page.
        settings.errorPageEnabled: false

        onNavigationRequested: request => {
            if (root.controller.acceptNavigation(request.url,
                    request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
                request.accept()
            else
                request.reject()
        }
        // A page never opens windows of its own; what it asks for goes through the same filter.
        onNewWindowRequested: request => {
            if (root.controller.acceptNavigation(request.requestedUrl, true))
                page.url = request.requestedUrl
        }
        onLoadingChanged: info => root.controller.loadingInfoChanged(info.status, info.errorDomain, info.errorCode,
                info.errorString)
        onRenderProcessTerminated: () => root.controller.renderProcessTerminated()
        // The profile is in place before the first request leaves.
        Component.onCompleted: page.url = root.controller.url
    }

    AlertView {
        presenter: root.controller.alerts
    }
}
