pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The older profile photo editor: the photo moved and zoomed under a fixed square frame on a dark veil;
// Done hands back the square under the frame.
Rectangle {
    id: root

    required property KVProfilePhotoEditViewController controller

    objectName: "profilePhotoEditPage"
    color: "black"
    ViewLifecycle.controller: root.controller

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Edit Photo")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "photoEditCancelButton"
        trailingName: "photoEditDoneButton"
        // No touches while the photo is being prepared.
        enabled: !root.controller.busy
        onLeadingTapped: root.controller.cancelPressed()
        onTrailingTapped: root.controller.donePressed()
    }

    Item {
        id: scrollArea

        objectName: "photoEditScrollArea"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        function measure() {
            if (scrollArea.width > 0 && scrollArea.height > 0)
                root.controller.layoutScrollArea(Qt.size(scrollArea.width, scrollArea.height))
        }

        onWidthChanged: scrollArea.measure()
        onHeightChanged: scrollArea.measure()
        Component.onCompleted: scrollArea.measure()

        Item {
            x: -root.controller.contentOffset.x
            y: -root.controller.contentOffset.y
            width: root.controller.containerSize.width
            height: root.controller.containerSize.height
            scale: root.controller.zoomScale
            transformOrigin: Item.TopLeft

            ProfilePhotoCanvas {
                objectName: "photoEditImage"
                x: root.controller.imageViewFrame.x
                y: root.controller.imageViewFrame.y
                width: root.controller.imageViewFrame.width
                height: root.controller.imageViewFrame.height
                controller: root.controller
            }
        }

        // The veil around the frame, and the frame; they take no touches.
        Item {
            id: overlay

            objectName: "photoEditOverlay"
            anchors.fill: parent
            enabled: false

            readonly property rect frame: root.controller.cropRect

            Rectangle {
                width: parent.width
                height: overlay.frame.y
                color: Qt.rgba(0, 0, 0, 0.4)
            }
            Rectangle {
                y: overlay.frame.y + overlay.frame.height
                width: parent.width
                height: parent.height - y
                color: Qt.rgba(0, 0, 0, 0.4)
            }
            Rectangle {
                y: overlay.frame.y
                width: overlay.frame.x
                height: overlay.frame.height
                color: Qt.rgba(0, 0, 0, 0.4)
            }
            Rectangle {
                x: overlay.frame.x + overlay.frame.width
                y: overlay.frame.y
                width: parent.width - x
                height: overlay.frame.height
                color: Qt.rgba(0, 0, 0, 0.4)
            }
            Rectangle {
                objectName: "photoEditFrame"
                x: overlay.frame.x
                y: overlay.frame.y
                width: overlay.frame.width
                height: overlay.frame.height
                color: "transparent"
                border.width: 2
                border.color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: overlay.frame.y + overlay.frame.height + 24
                text: qsTranslate("Localizable", "Move and Scale")
                font: Theme.font(Theme.body2, "semibold")
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }

        DragHandler {
            id: drag

            property point last: Qt.point(0, 0)

            target: null
            enabled: !root.controller.busy
            onActiveChanged: drag.last = Qt.point(0, 0)
            onTranslationChanged: {
                root.controller.panBy(Qt.point(drag.translation.x - drag.last.x, drag.translation.y - drag.last.y))
                drag.last = Qt.point(drag.translation.x, drag.translation.y)
            }
        }
        PinchHandler {
            id: pinch

            property real startZoom: 1

            target: null
            enabled: !root.controller.busy
            onActiveChanged: if (pinch.active) pinch.startZoom = root.controller.zoomScale
            onActiveScaleChanged: root.controller.zoomTo(pinch.startZoom * pinch.activeScale, pinch.centroid.position)
        }
        WheelHandler {
            id: wheel

            enabled: !root.controller.busy
            onWheel: event => root.controller.zoomTo(
                root.controller.zoomScale * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1), wheel.point.position)
        }
    }
}
