pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// Positions a photo under the mask by pinching and dragging; "Save" hands back the part under the mask.
Rectangle {
    id: root

    required property ImageCropController controller

    ViewLifecycle.controller: root.controller
    objectName: "imageCropPage"
    color: "black"

    Text {
        objectName: "cropTitle"
        anchors.top: parent.top
        anchors.topMargin: 30
        anchors.horizontalCenter: parent.horizontalCenter
        z: 1
        text: qsTranslate("Localizable", "Edit Photo")
        font.pixelSize: 16
        color: "white"
    }

    ImageCropCanvas {
        id: canvas

        objectName: "cropCanvas"
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 60
        controller: root.controller

        PinchHandler {
            id: pinch

            target: null
            onActiveScaleChanged: root.controller.magnificationChanged(pinch.activeScale)
            onActiveChanged: if (!pinch.active) root.controller.gestureEnded()
        }
        DragHandler {
            id: drag

            target: null
            dragThreshold: 10
            onTranslationChanged: root.controller.dragChanged(Qt.size(drag.translation.x, drag.translation.y))
            onActiveChanged: if (!drag.active) root.controller.gestureEnded()
        }
    }

    Item {
        id: buttons

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64

        Text {
            objectName: "cropCancelButton"
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Cancel")
            font: Theme.font(Theme.body1, "regular")
            color: "white"

            PlainButton {
                anchors.fill: parent
                // Under the other children, so a control among them still takes its own taps.
                z: -1
                text: qsTranslate("Localizable", "Cancel")
                onClicked: root.controller.cancel()
            }
        }
        Text {
            objectName: "cropSaveButton"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Save")
            font: Theme.font(Theme.body1, "semibold")
            color: "white"

            PlainButton {
                anchors.fill: parent
                // Under the other children, so a control among them still takes its own taps.
                z: -1
                text: qsTranslate("Localizable", "Save")
                onClicked: root.controller.save()
            }
        }
    }
}
