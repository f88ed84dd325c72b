pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// The Shift View choice: which labels the shift rows carry.
Rectangle {
    id: root

    required property SettingsShiftViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "settingsShiftView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Shift View")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    SettingsChoiceList {
        anchors.top: bar.bottom
        width: parent.width
        model: root.viewModel.rows
        rowNamePrefix: "shiftViewRow"
        onChosen: choice => root.viewModel.select(choice)
    }
}
