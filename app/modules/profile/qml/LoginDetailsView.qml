pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings
import Kelvaro.Profile

// The login details: the photo and name, the user name and a password that is never shown. "Edit" opens the
// editor for users with the right to change them.
Rectangle {
    id: root

    required property LoginDetailsViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "loginDetailsView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    component DetailRow: Item {
        id: row

        required property string title
        required property string value

        width: parent ? parent.width : 320
        height: rowTexts.implicitHeight + 21

        Column {
            id: rowTexts

            x: 16
            y: 10
            spacing: 2

            Text {
                text: row.title
                color: Theme.brandColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                text: row.value
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 16
            color: Theme.outlineVariantLight
        }
    }

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Login Details")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()

        TextButton {
            objectName: "loginDetailsEditButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.viewModel.isEditAllowed
            opacity: enabled ? 1 : 0.4
            text: qsTranslate("Localizable", "Edit")
            color: Theme.brandColor
            font: Theme.font(Theme.body1, "semibold")
            onClicked: root.viewModel.edit()
        }
    }

    Column {
        anchors.top: bar.bottom
        width: parent.width

        Item {
            width: parent.width
            height: avatar.implicitHeight + 32

            ProfileAvatarView {
                id: avatar

                x: 16
                y: 16
                width: parent.width - 32
                photo: root.viewModel.photo
                fullName: root.viewModel.fullName
            }
        }
        KVDivider {
            x: 16
            width: parent.width - 16
            color: Theme.outlineVariantLight
        }
        DetailRow {
            objectName: "loginDetailsUsername"
            title: qsTranslate("Localizable", "Username")
            value: root.viewModel.userName
        }
        DetailRow {
            objectName: "loginDetailsPassword"
            title: qsTranslate("Localizable", "Password")
            value: "\u2022\u2022\u2022\u2022\u2022\u2022"
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
