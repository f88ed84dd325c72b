pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// One photo of an object over the screen on black, with when it was taken, and the photos before and
// after it. Its items are named after `namePrefix` ("<prefix>PhotoViewer", "<prefix>PhotoViewerClose", ...).
Rectangle {
    id: root

    required property PhotoAttachments photos
    property string namePrefix: "photo"

    objectName: root.namePrefix + "PhotoViewer"
    visible: root.photos.viewerOpen
    color: "black"

    // What the viewer covers takes no touch. A swipe across it pages to the next or the previous photo,
    // none past either end.
    MouseArea {
        id: swipeArea

        property real pressX: 0

        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        // The side menu's drag under the viewer does not take the swipe away.
        preventStealing: true
        onPressed: mouse => swipeArea.pressX = mouse.x
        onReleased: mouse => {
            const moved = mouse.x - swipeArea.pressX
            if (moved < -60 && root.photos.viewerIndex + 1 < root.photos.viewerCount)
                root.photos.showPhoto(root.photos.viewerIndex + 1)
            else if (moved > 60 && root.photos.viewerIndex > 0)
                root.photos.showPhoto(root.photos.viewerIndex - 1)
        }
    }
    Image {
        id: picture

        objectName: root.namePrefix + "PhotoViewerImage"
        anchors.fill: parent
        anchors.topMargin: 56
        anchors.bottomMargin: 64
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.photos.viewerSource
    }
    Text {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        text: picture.status === Image.Loading ? qsTranslate("Localizable", "Loading…")
                                               : qsTranslate("Localizable", "The photo cannot be shown.")
        font: Theme.font(Theme.body1, "regular")
        color: "white"
    }
    KVButton {
        objectName: root.namePrefix + "PhotoViewerClose"
        x: 8
        y: 8
        text: qsTranslate("Localizable", "Done")
        font: Theme.font(Theme.body2, "bold")
        Accessible.name: text
        onClicked: root.photos.closeViewer()
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: parent.width - 200

        Text {
            objectName: root.namePrefix + "PhotoViewerTitle"
            width: parent.width
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: root.photos.viewerTitle
            font: Theme.font(Theme.body1, "medium")
            color: "white"
        }
        Text {
            objectName: root.namePrefix + "PhotoViewerTime"
            width: parent.width
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.photos.viewerTimeText
            font: Theme.font(Theme.body2, "medium")
            color: "white"
        }
    }
    Row {
        visible: root.photos.viewerCount > 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 16

        KVButton {
            objectName: root.namePrefix + "PhotoViewerPrevious"
            text: "‹"
            enabled: root.photos.viewerIndex > 0
            Accessible.name: qsTranslate("Localizable", "Previous Photo")
            onClicked: root.photos.showPhoto(root.photos.viewerIndex - 1)
        }
        Text {
            objectName: root.namePrefix + "PhotoViewerPage"
            anchors.verticalCenter: parent.verticalCenter
            text: (root.photos.viewerIndex + 1) + " / " + root.photos.viewerCount
            font: Theme.font(Theme.body1, "medium")
            color: "white"
        }
        KVButton {
            objectName: root.namePrefix + "PhotoViewerNext"
            text: "›"
            enabled: root.photos.viewerIndex + 1 < root.photos.viewerCount
            Accessible.name: qsTranslate("Localizable", "Next Photo")
            onClicked: root.photos.showPhoto(root.photos.viewerIndex + 1)
        }
    }
}
