pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.StoreLogs

// The photos of the open entry form or reply editor: "Add Photo" while the store allows photos, then
// those already kept and those picked (sent with Save), each with its remove button.
Column {
    id: root

    required property StoreLogPhotoDraft draft
    /** The start of the names tests and tools find the strip's items by: the form's and the editor's differ. */
    required property string prefix
    /** A tap on a photo opens it (the entry form's photos). */
    property bool opensPhotos: false

    signal photoTapped(string key)

    objectName: root.prefix + "Photos"
    spacing: 0

    Item {
        visible: root.draft.canAdd
        width: root.width
        height: 52

        TextButton {
            objectName: root.prefix + "AddPhoto"
            anchors.centerIn: parent
            text: "+ " + qsTranslate("Localizable", "Add Photo")
            font: Theme.font(Theme.body1, "medium")
            color: Theme.kvBlueBrandColor
            Accessible.name: qsTranslate("Localizable", "Add Photo")

            onClicked: root.draft.add()
        }
    }

    Repeater {
        model: root.draft.rows

        delegate: Rectangle {
            id: photo

            required property storeLogPhotoRow row

            objectName: root.prefix + "Photo " + photo.row.name
            width: root.width
            height: 60
            color: "white"

            // The photo and its name open it.
            KVRowButton {
                objectName: root.prefix + "PhotoOpen " + photo.row.key
                visible: root.opensPhotos
                anchors.left: parent.left
                anchors.right: remove.left
                height: parent.height
                text: photo.row.name
                onClicked: root.photoTapped(photo.row.key)
            }
            Rectangle {
                id: thumb

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 4
                clip: true
                color: Theme.lightGrayBackgroundColor

                Image {
                    anchors.fill: parent
                    visible: photo.row.source.length > 0
                    source: photo.row.source
                    sourceSize.width: 88
                    sourceSize.height: 88
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Text {
                    anchors.centerIn: parent
                    visible: photo.row.source.length === 0
                    text: "\u{1F4F7}"
                    font: Theme.font(Theme.body2, "regular")
                }
            }
            Column {
                anchors.left: thumb.right
                anchors.leftMargin: 12
                anchors.right: remove.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    elide: Text.ElideMiddle
                    text: photo.row.name
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                Text {
                    visible: photo.row.pending
                    text: qsTranslate("Localizable", "Sent with Save")
                    font: Theme.font(Theme.body4, "regular")
                    color: Theme.lightTextColor
                }
            }
            TextButton {
                id: remove

                objectName: root.prefix + "PhotoRemove " + photo.row.key
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Remove")
                font: Theme.font(Theme.body2, "medium")
                color: "#CC0000"
                Accessible.name: text + " " + photo.row.name

                onClicked: root.draft.remove(photo.row.key)
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }

}
