pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Kelvaro.UIComponents
import Kelvaro.WebPage

// The server's page under the support and terms screens; the controller decides what is followed and sent.
WebEngineView {
    id: page

    required property WebPageController controller

    objectName: "supportWebPage"
    profile: page.controller.profile as WebEngineProfile
    // A failed load is told by the app's alert over an empty page, not by the engine's own page.
    settings.errorPageEnabled: false
    ViewLifecycle.controller: page.controller

    onNavigationRequested: request => {
        if (page.controller.acceptNavigation(request.url,
            request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
            request.accept()
        else
            request.reject()
    }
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
