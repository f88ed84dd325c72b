pragma ComponentBehavior: Bound
import QtQuick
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

    WebPageView {
        objectName: "webPageView"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        controller: root.controller
    }

    AlertView {
        presenter: root.controller.alerts
    }
}
