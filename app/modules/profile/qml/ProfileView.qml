pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Settings
import Kelvaro.Profile

// The signed-in user's profile: the e-mail banner while the address waits for confirmation, the photo with the
// name and roles, the two switches that hide the e-mail and the phone from others, and the address. "Edit"
// opens the editor.
Rectangle {
    id: root

    required property ProfileViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "profileView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Profile")
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()

        TextButton {
            objectName: "profileEditButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Edit")
            color: Theme.brandColor
            font: Theme.font(Theme.body1, "semibold")
            onClicked: root.viewModel.edit()
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight
        clip: true

        Column {
            id: content

            width: parent.width

            ProfileEmailStatusView {
                width: parent.width
                visible: root.viewModel.isEmailStatusShown
                message: root.viewModel.emailStatusText
            }
            Item {
                objectName: "profileAvatarBlock"
                width: parent.width
                height: avatar.implicitHeight + 32

                ProfileAvatarView {
                    id: avatar

                    x: 16
                    y: 16
                    width: parent.width - 32
                    photo: root.viewModel.photo
                    fullName: root.viewModel.fullName
                    roles: root.viewModel.roles
                    isPhotoApprovalShown: root.viewModel.isPhotoApprovalShown
                }
            }
            // The first divider keeps 16 points of its own above it, under the avatar's padding.
            Item {
                width: parent.width
                height: 16
            }
            KVDivider {
                objectName: "profileContactDivider"
                x: 16
                width: parent.width - 16
                color: Theme.outlineVariantLight
            }
            ProfileToggleRow {
                width: parent.width
                title: qsTranslate("Localizable", "Email")
                value: root.viewModel.emailValue
                checked: root.viewModel.emailIsOn
                switchName: "profileEmailSwitch"
                onToggled: on => root.viewModel.emailIsOn = on
            }
            ProfileToggleRow {
                width: parent.width
                title: qsTranslate("Localizable", "Phone")
                value: root.viewModel.phoneValue
                checked: root.viewModel.phoneIsOn
                switchName: "profilePhoneSwitch"
                onToggled: on => root.viewModel.phoneIsOn = on
            }
            Item {
                width: parent.width
                height: address.implicitHeight + 20

                Column {
                    id: address

                    objectName: "profileAddress"
                    x: 16
                    y: 10
                    width: parent.width - 32

                    Text {
                        text: qsTranslate("Localizable", "Street Address")
                        color: Theme.brandColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        visible: root.viewModel.hasStreetFirst
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.viewModel.streetFirst
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    Text {
                        visible: root.viewModel.hasStreetSecond
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.viewModel.streetSecond
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    Text {
                        objectName: "profileCityStateCode"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.viewModel.cityStateCode
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                }
            }
            KVDivider {
                x: 16
                width: parent.width - 16
                color: Theme.outlineVariantLight
            }
        }
    }

    Basic.BusyIndicator {
        objectName: "profileBusy"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
