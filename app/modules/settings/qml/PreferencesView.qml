pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// The Preferences list: each preference with its current value, and the voluntary stand-by switch.
Rectangle {
    id: root

    required property PreferencesViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "preferencesView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Preferences")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows

            width: parent.width

            Repeater {
                model: root.viewModel.rows

                delegate: Item {
                    id: delegate

                    required property settingsPreferenceRow row

                    width: rows.width
                    height: delegate.row.isToggle ? toggle.implicitHeight : text.implicitHeight

                    PreferenceTextRowView {
                        id: text

                        objectName: "preferenceRow" + delegate.row.menu
                        visible: !delegate.row.isToggle
                        anchors.fill: parent
                        title: delegate.row.title
                        value: delegate.row.value
                        onTapped: root.viewModel.perform(delegate.row.menu)
                    }
                    Item {
                        visible: delegate.row.isToggle
                        anchors.fill: parent

                        // The switch row's white starts 16 points in, as the menu rows' does.
                        Rectangle {
                            x: 16
                            width: parent.width - 16
                            height: parent.height
                            color: "white"
                        }
                        PreferenceToggleRowView {
                            id: toggle

                            anchors.fill: parent
                            switchName: "voluntaryStandBySwitch"
                            title: delegate.row.title
                            checked: root.viewModel.voluntaryIsOn
                            enabled: root.viewModel.voluntaryEditable
                            onToggled: checked => root.viewModel.voluntaryIsOn = checked
                        }
                    }
                }
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
