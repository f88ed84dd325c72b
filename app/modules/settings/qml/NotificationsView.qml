pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Settings

// The notification preferences: the push switches, then the e-mail switches (greyed without an address).
Rectangle {
    id: root

    required property NotificationsViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "notificationsView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Notifications")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    component SectionTitle: Text {
        x: 16
        width: parent ? parent.width - 32 : 0
        bottomPadding: 8
        wrapMode: Text.WordWrap
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "regular")
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {
            objectName: "notificationsScrollIndicator"
        }

        Column {
            id: content

            width: parent.width

            SectionTitle {
                topPadding: 32
                text: qsTranslate("Localizable", "Push Preferences").toUpperCase()
            }
            Column {
                width: parent.width

                Repeater {
                    model: root.viewModel.pushPreferenceRows

                    delegate: Rectangle {
                        id: push

                        required property settingsNotificationRow row

                        width: content.width
                        height: pushToggle.implicitHeight
                        color: "white"

                        PreferenceToggleRowView {
                            id: pushToggle

                            anchors.fill: parent
                            switchName: push.row.isLocation ? "locationSwitch" : "pushSwitch" + push.row.key
                            title: push.row.title
                            checked: push.row.selected
                            onToggled: checked => root.viewModel.pushToggled(push.row.key, checked)
                        }
                    }
                }
            }
            SectionTitle {
                topPadding: 16
                text: (root.viewModel.hasEmail
                       ? qsTranslate("Localizable", "Email Preferences")
                       : qsTranslate("Localizable", "Email Preferences (Register an email under profile settings to enable)")).toUpperCase()
            }
            Column {
                width: parent.width

                Repeater {
                    model: root.viewModel.emailPreferenceRows

                    delegate: Rectangle {
                        id: email

                        required property settingsNotificationRow row

                        width: content.width
                        height: emailToggle.implicitHeight
                        color: root.viewModel.hasEmail ? "white" : Theme.lightGrayBackgroundColor

                        PreferenceToggleRowView {
                            id: emailToggle

                            anchors.fill: parent
                            switchName: "emailSwitch" + email.row.key
                            title: email.row.title
                            checked: email.row.selected
                            enabled: root.viewModel.hasEmail
                            onToggled: checked => root.viewModel.emailToggled(email.row.key, checked)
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
