pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Settings
import Kelvaro.Profile

// The login editor: the user name, the current and new passwords, and the security questions with their
// answers. "Done" sends; a form that changes only the questions asks for the current password first.
Rectangle {
    id: root

    required property EditLoginDetailsViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "editLoginDetailsView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    component SectionHeader: Text {
        x: 16
        topPadding: 16
        bottomPadding: 8
        color: "#8e8e93"
        font: Theme.font(Theme.body2, "regular")
    }

    ProfileEditBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Edit Login Details")
        prefix: "editLogin"
        enabled: !root.viewModel.showingEnterPasswordAlert
        onCancelTapped: root.viewModel.cancel()
        onDoneTapped: root.viewModel.submit()
    }

    Flickable {
        // Nothing under the password prompt takes a touch.
        enabled: !root.viewModel.showingEnterPasswordAlert
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 24
        clip: true

        Column {
            id: content

            width: parent.width
            spacing: 5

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
            SectionHeader {
                text: qsTranslate("Localizable", "LOGIN DETAILS")
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editLoginUsername"
                title: qsTranslate("Localizable", "Username")
                placeholder: qsTranslate("Localizable", "None Listed")
                value: root.viewModel.username
                inputHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onEdited: text => root.viewModel.username = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editLoginCurrentPassword"
                title: qsTranslate("Localizable", "Current Password")
                placeholder: title
                secure: true
                value: root.viewModel.currentPassword
                onEdited: text => root.viewModel.currentPassword = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editLoginNewPassword"
                title: qsTranslate("Localizable", "New Password")
                placeholder: title
                secure: true
                value: root.viewModel.newPassword
                onEdited: text => root.viewModel.newPassword = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editLoginConfirmPassword"
                title: qsTranslate("Localizable", "Confirm New Password")
                placeholder: title
                secure: true
                value: root.viewModel.confirmNewPassword
                onEdited: text => root.viewModel.confirmNewPassword = text
            }
            SectionHeader {
                text: qsTranslate("Localizable", "SECURITY QUESTIONS")
            }
            Repeater {
                model: root.viewModel.rows

                delegate: Item {
                    id: questionRow

                    required property securityQuestionRow row

                    objectName: "securityQuestionRow_" + questionRow.row.index
                    width: content.width
                    height: rowTexts.implicitHeight + 16

                    // The row chooses its question; its answer field lies over it.
                    KVRowButton {
                        anchors.fill: parent
                        text: questionRow.row.question !== "" ? questionRow.row.title + ", " + questionRow.row.question
                                                              : questionRow.row.title
                        onClicked: root.viewModel.chooseQuestion(questionRow.row.index)
                    }
                    Column {
                        id: rowTexts

                        x: 16
                        y: 8
                        width: parent.width - 56
                        spacing: 2

                        Text {
                            text: questionRow.row.title
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body2, "regular")
                        }
                        Text {
                            objectName: "securityQuestionText"
                            width: parent.width
                            visible: questionRow.row.question !== ""
                            wrapMode: Text.WordWrap
                            text: questionRow.row.question
                            color: Theme.brandColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                        Basic.TextField {
                            id: answer

                            objectName: "securityAnswer_" + questionRow.row.index
                            width: parent.width
                            padding: 0
                            leftPadding: 0
                            rightPadding: 0
                            topPadding: 2
                            bottomPadding: 2
                            echoMode: TextInput.Password
                            text: questionRow.row.answer
                            placeholderText: qsTranslate("Localizable", "Answer")
                            placeholderTextColor: Theme.disabledTextColor
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body2, "regular")
                            background: Item {}
                            onTextEdited: root.viewModel.setAnswer(questionRow.row.index, answer.text)
                        }
                    }
                    ThemeIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        size: 12
                        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
                    }
                }
            }
        }
    }

    // The prompt for the current password: its text stays when it is cancelled, "OK" always empties it.
    PromptPopup {
        id: prompt

        objectName: "currentPasswordPrompt"
        fieldName: "currentPasswordPromptField"
        okName: "currentPasswordPromptOk"
        cancelName: "currentPasswordPromptCancel"
        shown: root.viewModel.showingEnterPasswordAlert
        title: qsTranslate("Localizable", "Please enter password")
        placeholderText: qsTranslate("Localizable", "Current Password")
        secret: true
        onAccepted: typed => {
            prompt.clear()
            root.viewModel.showingEnterPasswordAlert = false
            if (root.viewModel.checkPasswordMatch(typed))
                root.viewModel.submit()
        }
        onCancelled: root.viewModel.showingEnterPasswordAlert = false
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
