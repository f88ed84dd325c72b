pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Settings

// The settings module inside its front: the root menu's stack, on a phone the whole screen (each entry's
// screen slides over it), on a tablet a column beside the chosen entry's screen.
ModuleScreen {
    id: root

    required property SettingsCoordinator coordinator

    readonly property real primaryWidth: root.coordinator.isPad ? 320 : root.width

    objectName: "settingsModuleScreen"
    color: Theme.lightGrayBackgroundColor
    // The store-aware "Settings" title stands in the centre of the toolbar, in place of the front's.
    centreTitle: root.coordinator.selectStoreViewModel !== null ? storeTitle : null

    NavigationTitleView {
        id: storeTitle

        anchors.centerIn: parent
        visible: root.centreTitle === storeTitle
        title: "Settings"
        viewModel: root.coordinator.selectStoreViewModel
        spinnerPresenter: root.coordinator.selectStoreSpinner
        isPad: root.coordinator.isPad
    }

    // The module's title in the front's bar, as the menu names it.
    KVModuleViewController {
        revealFrontViewController: root.revealFrontViewController
        moduleTitle: root.revealFrontViewController.menuTitle
    }

    Binding {
        target: root.coordinator
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    NavigationStackView {
        objectName: "settingsPrimaryStack"
        width: root.primaryWidth
        height: parent.height
        clip: true
        navigationController: root.coordinator.primary
    }

    Rectangle {
        visible: root.coordinator.isPad
        x: root.primaryWidth
        width: 1
        height: parent.height
        color: Theme.outlineVariantLight
    }

    Loader {
        id: detail

        objectName: "settingsDetailColumn"
        visible: root.coordinator.isPad
        x: root.primaryWidth + 1
        width: parent.width - x
        height: parent.height
        clip: true
    }

    function loadDetail() {
        // A Loader given its own source again keeps what it shows: the column is emptied first.
        detail.source = ""
        if (root.coordinator.isPad && root.coordinator.secondary)
            detail.setSource("qrc:/qt/qml/Kelvaro/UIComponents/qml/NavigationStackView.qml",
                             {navigationController: root.coordinator.secondary})
    }

    Component.onCompleted: root.loadDetail()

    Connections {
        target: root.coordinator

        function onSecondaryChanged() { root.loadDetail() }
    }
}
