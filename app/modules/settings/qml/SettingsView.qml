pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Settings

// The settings root menu: "Personal Settings" (Profile, Preferences, Login & Security) and "More"
// (Support, Terms & Policies, Log Out). The front's bar above carries the title and the menu button.
Rectangle {
    id: root

    required property SettingsViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "settingsView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    // Coming back from an entry on a phone shows no highlighted row.
    Basic.StackView.onActivated: root.viewModel.rowAppeared()

    component SectionHeader: Item {
        id: header

        required property string title

        width: parent ? parent.width : 0
        height: label.implicitHeight + 16 + 8

        Text {
            id: label

            x: 16
            y: 16
            text: header.title
            color: Theme.sysColorOnSurfaceVariant
            font: Theme.font(Theme.body2, "regular")
        }
    }

    component MenuRow: Rectangle {
        id: row

        required property int menu
        required property string title
        required property string icon

        width: parent ? parent.width : 0
        height: 52
        color: root.viewModel.selectedMenuRow === row.menu || tap.down ? Theme.selectedRowColor : "white"

        ThemeIcon {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            source: Theme.kvSymbol(row.icon)
        }
        Text {
            x: 16 + 24 + 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 40
            elide: Text.ElideRight
            text: row.title
            color: Qt.rgba(0.07, 0.07, 0.07, 1)
            font: Theme.font(Theme.body1, "regular")
        }
        ThemeIcon {
            visible: !root.viewModel.isPad
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            size: 12
            source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 16 + 40
            width: parent.width - x
            color: Theme.outlineVariantLight
        }
        PlainButton {
            id: tap

            anchors.fill: parent
            // Under the other children, so a control among them still takes its own taps.
            z: -1
            text: row.title
            onClicked: root.viewModel.perform(row.menu)
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: menu.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: menu

            width: parent.width

            SectionHeader {
                title: qsTranslate("Localizable", "Personal Settings")
            }
            MenuRow {
                objectName: "settingsRowProfile"
                menu: SettingsViewModel.Profile
                title: qsTranslate("Localizable", "Profile")
                icon: "editProfile"
            }
            MenuRow {
                objectName: "settingsRowPreferences"
                menu: SettingsViewModel.Preferences
                title: qsTranslate("Localizable", "Preferences")
                icon: "preferences"
            }
            MenuRow {
                objectName: "settingsRowLoginAndSecurity"
                menu: SettingsViewModel.LoginAndSecurity
                title: qsTranslate("Localizable", "Login & Security")
                icon: "encrypted"
            }
            SectionHeader {
                title: qsTranslate("Localizable", "More")
            }
            MenuRow {
                objectName: "settingsRowSupport"
                menu: SettingsViewModel.Support
                title: qsTranslate("Localizable", "Support")
                icon: "help"
            }
            MenuRow {
                objectName: "settingsRowTermsAndPolicies"
                menu: SettingsViewModel.TermsAndPolicies
                title: qsTranslate("Localizable", "Terms & Policies")
                icon: "description"
            }
            MenuRow {
                objectName: "settingsRowLogOut"
                menu: SettingsViewModel.LogOut
                title: qsTranslate("Localizable", "Log Out")
                icon: "logout"
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
