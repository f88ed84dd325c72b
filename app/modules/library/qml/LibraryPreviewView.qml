pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Library

// The downloaded document over the list: a picture or a text inside the app; any other type is offered to
// the desktop's own viewer.
Rectangle {
    id: root

    required property LibraryPreviewController controller

    objectName: "libraryPreview"
    color: "white"

    // Nothing under the preview takes a touch.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"

        // A real button, so a keyboard and a screen reader close the preview too.
        TextButton {
            objectName: "libraryPreviewDone"
            height: parent.height
            leftPadding: 16
            rightPadding: 16
            text: qsTranslate("Localizable", "Done")
            color: Theme.brandColor
            font: Theme.font(Theme.body1, "semibold")
            onClicked: root.controller.closePreview()
        }
        Text {
            objectName: "libraryPreviewTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * 80)
            elide: Text.ElideMiddle
            text: root.controller.previewTitle
            color: Theme.darkTextColor
            font: Theme.font(Theme.head4, "semibold")
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    Image {
        objectName: "libraryPreviewImage"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: parent.width - 24
        x: 12
        visible: root.controller.previewKind === "image"
        source: visible ? root.controller.previewUrl : ""
        fillMode: Image.PreserveAspectFit
        cache: false
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.controller.previewKind === "text"
        contentHeight: textBody.implicitHeight + 32
        clip: true

        Text {
            id: textBody

            objectName: "libraryPreviewText"
            x: 16
            y: 16
            width: parent.width - 32
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.controller.previewText
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }

    Column {
        anchors.centerIn: parent
        visible: root.controller.previewKind === "desktop"
        spacing: 16

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width - 64)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "This document opens in another app.")
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
        }
        KVMainButton {
            objectName: "libraryPreviewOpen"
            anchors.horizontalCenter: parent.horizontalCenter
            buttonTitle: qsTranslate("Localizable", "Open")
            onClicked: root.controller.openWithDesktop()
        }
        Text {
            objectName: "libraryPreviewOpenFailure"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width - 64)
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.controller.openFailure
            color: Theme.redTextColor
            font: Theme.font(Theme.body2, "regular")
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
