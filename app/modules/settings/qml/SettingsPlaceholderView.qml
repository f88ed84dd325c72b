pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// An entry whose screens are still to come: its title over an empty page.
Rectangle {
    id: root

    required property SupportViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "settingsPlaceholderView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: root.viewModel.title
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }
}
