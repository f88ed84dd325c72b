pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Kelvaro.UICore
import Kelvaro.UIComponents
import Kelvaro.Settings
import Kelvaro.Profile

// The profile editor: the photo (with "Edit Photo" for users who may upload one), then the e-mail, phone,
// birthday and address rows, each editable as the user's rights allow. "Done" checks and saves; "Cancel"
// asks first when something changed.
Rectangle {
    id: root

    required property EditProfileViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "editProfileView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    ProfileEditBar {
        id: bar

        enabled: root.viewModel.photoEditor === null
        width: parent.width
        title: qsTranslate("Localizable", "EditProfile")
        prefix: "editProfile"
        onCancelTapped: root.viewModel.cancel()
        onDoneTapped: root.viewModel.done()
    }

    Flickable {
        enabled: root.viewModel.photoEditor === null
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 24
        clip: true

        Column {
            id: content

            width: parent.width
            spacing: 5

            ProfileEmailStatusView {
                width: parent.width
                visible: root.viewModel.isEmailStatusShown
                message: root.viewModel.emailStatusText
            }
            // A tap anywhere on the block (photo, name, "Edit Photo", divider) asks for the photo's source: one
            // control for it, so Tab stops once and a screen reader reads it as "Edit Photo". Without the right
            // it is no control at all and the name and roles read as text.
            PlainButton {
                objectName: "editProfilePhotoBlock"
                x: 16
                width: parent.width - 32
                enabled: root.viewModel.isImageUploadPerm
                text: qsTranslate("Localizable", "Edit Photo")
                Accessible.ignored: !enabled
                onClicked: root.viewModel.choosePhotoSource()

                contentItem: Column {
                    topPadding: 16
                    spacing: 5

                    ProfileAvatarView {
                        width: parent.width
                        photo: root.viewModel.photo
                        fullName: root.viewModel.fullName
                        roles: root.viewModel.roles
                        isPhotoApprovalShown: root.viewModel.isPhotoApprovalShown
                    }
                    Text {
                        objectName: "editProfilePhoto"
                        visible: root.viewModel.isImageUploadPerm
                        text: qsTranslate("Localizable", "Edit Photo")
                        color: Theme.brandColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    KVDivider {
                        width: parent.width
                        color: Theme.outlineVariantLight
                    }
                }
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfileEmail"
                title: qsTranslate("Localizable", "Email")
                placeholder: qsTranslate("Localizable", "NoEmail")
                value: root.viewModel.email
                editable: root.viewModel.isEmailEditPerm
                inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                onEdited: text => root.viewModel.email = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfilePhone"
                title: qsTranslate("Localizable", "Phone")
                placeholder: qsTranslate("Localizable", "NoNumber")
                value: root.viewModel.phone
                editable: root.viewModel.isPhoneEditPerm
                inputHints: Qt.ImhDialableCharactersOnly
                onEdited: text => root.viewModel.phone = text
            }
            Item {
                objectName: "editProfileBirthday"
                width: parent.width
                height: birthday.implicitHeight + 17

                // With the right, the row opens the day's picker: a kit row under its lines. Without it there
                // is nothing to open and the row only shows the day.
                KVRowButton {
                    anchors.fill: parent
                    visible: root.viewModel.isBirthdayEditPerm
                    text: qsTranslate("Localizable", "Birthday") + ", " + root.viewModel.birthdayText
                    onClicked: root.viewModel.chooseBirthday()
                }

                Column {
                    id: birthday

                    x: 16
                    y: 8
                    spacing: 2

                    Text {
                        text: qsTranslate("Localizable", "Birthday")
                        color: root.viewModel.isBirthdayEditPerm ? Theme.brandColor : Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        objectName: "editProfileBirthdayValue"
                        text: root.viewModel.birthdayText
                        color: root.viewModel.isBirthdayPlaceholder ? Theme.disabledTextColor : Theme.darkTextColor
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
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfileStreet1"
                title: qsTranslate("Localizable", "StreetAddress1")
                placeholder: qsTranslate("Localizable", "None Listed")
                value: root.viewModel.streetAddressOne
                editable: root.viewModel.isAddressEditPerm
                onEdited: text => root.viewModel.streetAddressOne = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfileStreet2"
                title: qsTranslate("Localizable", "StreetAddress2")
                placeholder: qsTranslate("Localizable", "None Listed")
                value: root.viewModel.streetAddressTwo
                editable: root.viewModel.isAddressEditPerm
                onEdited: text => root.viewModel.streetAddressTwo = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfileCity"
                title: qsTranslate("Localizable", "City")
                placeholder: qsTranslate("Localizable", "None Listed")
                value: root.viewModel.city
                editable: root.viewModel.isAddressEditPerm
                onEdited: text => root.viewModel.city = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfileState"
                title: qsTranslate("Localizable", "State")
                placeholder: qsTranslate("Localizable", "None Listed")
                value: root.viewModel.state
                editable: root.viewModel.isAddressEditPerm
                onEdited: text => root.viewModel.state = text
            }
            ProfileFieldRow {
                width: parent.width
                fieldName: "editProfileZip"
                title: qsTranslate("Localizable", "Zip Code")
                placeholder: qsTranslate("Localizable", "None Listed")
                value: root.viewModel.zipCode
                editable: root.viewModel.isAddressEditPerm
                onEdited: text => root.viewModel.zipCode = text
            }
        }
    }

    Basic.BusyIndicator {
        objectName: "editProfileBusy"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    // The pictures a new photo is chosen from, as everywhere in the app: there is no camera here.
    PhotoChooserView {
        anchors.fill: parent
        visible: root.viewModel.photos.chooserOpen
        photos: root.viewModel.photos
        namePrefix: "editProfile"
    }

    // The cropper covers the whole window on phone and tablet alike, bars and menu included; what lies beneath
    // takes no touch meanwhile, and only Cancel and Save close it. The page is made from its file with the
    // editor as its initial property: this screen is itself made by the settings stack, where an inline
    // component of a bound file cannot be made.
    SheetPopup {
        id: photoEditorCover

        objectName: "editProfilePhotoCover"
        isPad: false
        closePolicy: T.Popup.NoAutoClose
        // The keyboard reaches Cancel and Save, not the editor beneath.
        focus: true
        visible: root.viewModel.photoEditor !== null

        Loader {
            id: photoEditorLoader

            anchors.fill: parent

            Connections {
                target: root.viewModel

                function onPhotoEditorChanged() {
                    if (root.viewModel.photoEditor)
                        photoEditorLoader.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/ImageCropPage.qml",
                                                    { controller: root.viewModel.photoEditor })
                    else
                        photoEditorLoader.source = ""
                }
            }
        }
    }

    SheetPopup {
        isPad: true
        width: parent ? Math.min(340, parent.width - 32) : 0
        // The bar, then the wheels with 12 points above and below them.
        height: 292
        visible: root.viewModel.isChoosingBirthday
        onDismissed: root.viewModel.closeBirthdayChooser()

        // Made afresh each time, at the day the editor holds then, from its file: this screen is made by the
        // settings stack, where an inline component of a bound file cannot be made.
        Loader {
            id: birthdayLoader

            anchors.fill: parent

            Connections {
                target: root.viewModel

                function onBirthdayChooserChanged() {
                    if (root.viewModel.isChoosingBirthday)
                        birthdayLoader.setSource("qrc:/qt/qml/Kelvaro/Profile/qml/ProfileBirthdayPicker.qml",
                                                 { initialDate: root.viewModel.birthdayStart,
                                                   latestDate: root.viewModel.latestBirthdayStart })
                    else
                        birthdayLoader.source = ""
                }
            }
        }
        Connections {
            target: birthdayLoader.item
            ignoreUnknownSignals: true

            function onDone(year: int, month: int, day: int) {
                root.viewModel.setBirthdayDate(year, month, day)
            }
            function onCancelled() {
                root.viewModel.closeBirthdayChooser()
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
