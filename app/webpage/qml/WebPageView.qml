pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Kelvaro.WebPage

// One server page under its controller: what to follow and what to send is the controller's. The screen that
// shows it owns the page's lifecycle and its alert.
WebEngineView {
    id: page

    required property WebPageController controller

    profile: page.controller.profile as WebEngineProfile
    // A page the server answered with an error status is not drawn: only the alert says so.
    visible: !page.controller.pageRefused
    // A failed load is told by the app's alert over an empty page, not by the engine's own page.
    settings.errorPageEnabled: false

    onNavigationRequested: request => {
        if (page.controller.acceptNavigation(request.url,
                request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
            request.accept()
        else
            request.reject()
    }
    // A page never opens windows of its own; what it asks for goes through the same filter.
    onNewWindowRequested: request => {
        if (page.controller.acceptNavigation(request.requestedUrl, true))
            page.url = request.requestedUrl
    }
    onLoadingChanged: info => page.controller.loadingInfoChanged(info.status, info.errorDomain, info.errorCode,
            info.errorString)
    onRenderProcessTerminated: () => page.controller.renderProcessTerminated()
    // The profile is in place before the first request leaves.
    Component.onCompleted: page.url = page.controller.url
}
