pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Settings

// The Home Screen choice: the module the app opens on at the next sign-in.
Rectangle {
    id: root

    required property HomeScreenViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "homeScreenView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Home Screen")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: choices.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        // A store with many modules lists more entries than a phone shows at once.
        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {
            objectName: "homeScreenScrollIndicator"
        }

        SettingsChoiceList {
            id: choices

            width: parent.width
            model: root.viewModel.rows
            rowNamePrefix: "homeScreenRow"
            dividerInset: 0
            onChosen: choice => root.viewModel.select(choice)
        }
    }
}
