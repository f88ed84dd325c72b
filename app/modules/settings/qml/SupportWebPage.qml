pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.WebPage

// The server's page under the support and terms screens, loaded by address (see SupportView).
WebPageView {
    id: page

    objectName: "supportWebPage"
    ViewLifecycle.controller: page.controller
}
