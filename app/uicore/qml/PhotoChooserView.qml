pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// The device's pictures to add a photo from (this device has no camera): Cancel, and one button per
// picture. Its items are named after `namePrefix` ("<prefix>PhotoChooserCancel", "<prefix>PhotoChoice 0", ...).
Rectangle {
    id: root

    required property PhotoAttachments photos
    property string namePrefix: "photo"
    property bool isPad: false

    objectName: root.namePrefix + "PhotoChooser"
    color: Theme.lightGrayBackgroundColor

    // What the chooser covers takes no touch.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 48
        color: "white"

        KVButton {
            objectName: root.namePrefix + "PhotoChooserCancel"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: qsTranslate("Localizable", "Cancel")
            font: Theme.font(Theme.body1, "regular")
            palette.buttonText: Theme.kvBlueBrandColor
            Accessible.name: text
            onClicked: root.photos.closeChooser()
        }
        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "ChooseFromLibrary")
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Text {
        id: note

        objectName: root.namePrefix + "PhotoChooserNote"
        anchors.top: bar.bottom
        x: 16
        width: parent.width - 32
        topPadding: 10
        bottomPadding: 10
        wrapMode: Text.WordWrap
        text: root.photos.choices.length > 0
            ? qsTranslate("Localizable", "Photos are chosen from your Pictures folder; this device has no camera.")
            : qsTranslate("Localizable", "There are no pictures in your Pictures folder. This device has no camera.")
        font: Theme.font(Theme.body3, "regular")
        color: Theme.lightTextColor
    }

    GridView {
        id: grid

        objectName: root.namePrefix + "PhotoChoices"
        anchors.top: note.bottom
        anchors.bottom: parent.bottom
        x: 8
        width: parent.width - 16
        clip: true
        cellWidth: width / (root.isPad ? 5 : 3)
        cellHeight: cellWidth
        model: root.photos.choices

        delegate: Button {
            id: choice

            required property string modelData
            required property int index

            objectName: root.namePrefix + "PhotoChoice " + choice.index
            width: grid.cellWidth
            height: grid.cellHeight
            padding: 3
            flat: true
            // The file's own name: what the user knows the picture by.
            Accessible.name: qsTranslate("Localizable", "Photo") + " "
                + decodeURIComponent(choice.modelData.substring(choice.modelData.lastIndexOf("/") + 1))
            onClicked: root.photos.pick(choice.index)

            contentItem: Image {
                source: choice.modelData
                sourceSize.width: 256
                sourceSize.height: 256
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                clip: true
            }
            background: Rectangle {
                color: choice.activeFocus ? Theme.kvBlueBrandColor : "transparent"
            }
        }
    }
}
