pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// The pictures of the device's Pictures folder to add one from (this device has no camera), over the
// form or the reply editor.
Rectangle {
    id: root

    required property StoreLogsViewController controller

    objectName: "storeLogPhotoChooser"
    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 48
        color: "white"

        Text {
            objectName: "storeLogPhotoChooserCancel"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Cancel")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.kvBlueBrandColor
            Accessible.role: Accessible.Button
            Accessible.name: text

            TapHandler {
                onTapped: root.controller.closePhotoChooser()
            }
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

        anchors.top: bar.bottom
        x: 16
        width: parent.width - 32
        topPadding: 10
        bottomPadding: 10
        wrapMode: Text.WordWrap
        text: root.controller.photoChoices.length > 0
            ? qsTranslate("Localizable", "Photos are chosen from your Pictures folder; this device has no camera.")
            : qsTranslate("Localizable", "There are no pictures in your Pictures folder. This device has no camera.")
        font: Theme.font(Theme.body3, "regular")
        color: Theme.lightTextColor
    }

    GridView {
        id: grid

        anchors.top: note.bottom
        anchors.bottom: parent.bottom
        x: 8
        width: parent.width - 16
        clip: true
        cellWidth: width / Math.max(3, Math.floor(width / 130))
        cellHeight: cellWidth
        model: root.controller.photoChoices

        delegate: Item {
            id: choice

            required property string modelData
            required property int index

            objectName: "storeLogPhotoChoice " + choice.index
            width: grid.cellWidth
            height: grid.cellHeight
            Accessible.role: Accessible.Button
            Accessible.name: choice.modelData

            Image {
                anchors.fill: parent
                anchors.margins: 3
                source: choice.modelData
                sourceSize.width: 256
                sourceSize.height: 256
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                clip: true
            }
            TapHandler {
                onTapped: root.controller.pickPhoto(choice.index)
            }
        }
    }
}
