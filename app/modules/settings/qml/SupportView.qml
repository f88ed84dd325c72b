pragma ComponentBehavior: Bound
import QtQuick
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

    // The page comes in a file of its own: a loader of this Qt makes no item from a component declared in a
    // file of bound components, and the browser engine's module loads only when a page opens.
    Loader {
        id: pageLoader

        function load() {
            if (root.viewModel.page)
                pageLoader.setSource(Qt.resolvedUrl("SupportWebPage.qml"), {controller: root.viewModel.page})
            else
                pageLoader.source = ""
        }

        objectName: "supportPage"
        anchors.top: version.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        Component.onCompleted: pageLoader.load()
    }

    AlertView {
        presenter: root.viewModel.page ? root.viewModel.page.alerts : null
    }
}
