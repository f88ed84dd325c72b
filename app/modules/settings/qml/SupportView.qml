pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Kelvaro.UIComponents
import Kelvaro.WebPage
import Kelvaro.Settings

// Support (the app's version over the server's support page) and Terms of Service (the server's user
// agreement). The page is the app's page container: it decides which headers go where.
Rectangle {
    id: root

    required property SupportViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "supportView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: root.viewModel.title
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    Rectangle {
        id: version

        objectName: "supportVersionBar"
        anchors.top: bar.bottom
        width: parent.width
        visible: root.viewModel.versionTitle !== ""
        height: visible ? versionText.implicitHeight + 32 : 0
        color: Theme.lightGrayBackgroundColor

        Text {
            id: versionText

            objectName: "supportVersion"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.viewModel.versionTitle
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }

    Loader {
        objectName: "supportPage"
        anchors.top: version.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: root.viewModel.page !== null
        sourceComponent: WebEngineView {
            id: page

            readonly property WebPageController controller: root.viewModel.page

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
            Component.onCompleted: page.url = page.controller.url
        }
    }

    AlertView {
        presenter: root.viewModel.page ? root.viewModel.page.alerts : null
    }
}
