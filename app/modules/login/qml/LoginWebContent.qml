pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine

// The embedded browser of the login web pages. Every navigation goes through `decide` (url, how it
// started) first; a page that asks for a new window hands the address to `openWindow` instead. Nothing a
// page stores outlives it: the provider's cookies and the form's token-bearing address go with the page.
WebEngineView {
    id: root

    // (url, navigation type of WebEngineNavigationRequest) -> follow it
    property var decide: function(address, type) { return true }
    property var openWindow: function(address) {}
    signal started()
    signal finished()

    profile: privateProfile

    WebEngineProfile {
        id: privateProfile

        offTheRecord: true
    }

    onNavigationRequested: request => {
        request.action = root.decide(request.url, request.navigationType)
            ? WebEngineNavigationRequest.AcceptRequest : WebEngineNavigationRequest.IgnoreRequest
    }
    onNewWindowRequested: request => root.openWindow(request.requestedUrl)
    onLoadingChanged: info => {
        if (info.status === WebEngineView.LoadStartedStatus)
            root.started()
        else
            root.finished()
    }
}
