pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine

// The browser of the launch pop-up pages. Every navigation goes through `decide` (address, tapped link)
// first; nothing a page stores outlives it.
WebEngineView {
    id: root

    property var decide: function(address, userInitiated) { return true }
    // A profile that sends the session's headers to the server; set when the view is made.
    property WebEngineProfile serverProfile: null
    signal started()
    signal finished()
    signal failed()

    profile: root.serverProfile !== null ? root.serverProfile : popUpProfile

    WebEngineProfile {
        id: popUpProfile

        offTheRecord: true
    }

    onNavigationRequested: request => {
        if (!request.isMainFrame)
            return
        const tapped = request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation
        request.action = root.decide(request.url, tapped)
            ? WebEngineNavigationRequest.AcceptRequest : WebEngineNavigationRequest.IgnoreRequest
    }
    onLoadingChanged: info => {
        if (info.status === WebEngineView.LoadStartedStatus)
            root.started()
        else if (info.status === WebEngineView.LoadFailedStatus)
            root.failed()
        else if (info.status === WebEngineView.LoadSucceededStatus)
            root.finished()
    }
}
