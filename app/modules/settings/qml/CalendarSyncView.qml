pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// Calendar Sync: the switch that copies the shifts into the device calendar and, while on, the reminder.
Rectangle {
    id: root

    required property CalendarSyncViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "calendarSyncView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Calendar Sync")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            width: parent.width

            Rectangle {
                width: parent.width
                height: toggle.implicitHeight
                color: "white"

                PreferenceToggleRowView {
                    id: toggle

                    anchors.fill: parent
                    switchName: "calendarSyncSwitch"
                    title: qsTranslate("Localizable", "Calendar Sync")
                    checked: root.viewModel.isSyncEnabled
                    onToggled: checked => root.viewModel.isSyncEnabled = checked
                }
            }
            Text {
                x: 16
                width: parent.width - 16 - 20
                topPadding: 16
                bottomPadding: 8
                wrapMode: Text.WordWrap
                text: qsTranslate("Localizable", "Use Calendar Sync to send your schedule information to your device. You can also create event reminders for synchronized shifts.")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body4, "regular")
            }
            Column {
                objectName: "calendarReminderSection"
                // The section fades in and out with the switch, and the screen grows or shrinks with it.
                opacity: root.viewModel.isSyncEnabled ? 1 : 0
                visible: opacity > 0
                height: implicitHeight * opacity
                clip: true
                width: parent.width
                topPadding: 16

                Behavior on opacity {
                    NumberAnimation {
                        duration: 350
                        easing.type: Easing.InOutQuad
                    }
                }

                Text {
                    x: 16
                    topPadding: 25
                    bottomPadding: 5
                    text: qsTranslate("Localizable", "REMINDER")
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
                SettingsChoiceList {
                    width: parent.width
                    model: root.viewModel.reminderRows
                    rowNamePrefix: "reminderRow"
                    onChosen: choice => root.viewModel.select(Number(choice))
                }
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
