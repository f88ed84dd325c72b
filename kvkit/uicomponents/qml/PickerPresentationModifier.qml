pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// Shows the picker panel while `model.isPresented`: from the bottom on phones (250 points high), as a
// 320 by 250 popover next to `anchorItem` on tablets. Dragging the sheet down or tapping outside closes it
// without running either action.
Item {
    id: root

    required property PickerSheetModel model
    property Item anchorItem: parent
    property bool isPad: false

    Popup {
        id: panel

        objectName: "pickerPresentation"
        parent: T.Overlay.overlay
        modal: !root.isPad
        dim: !root.isPad
        // The panel takes the keyboard while it shows: arrows turn the wheel, Escape cancels.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: 0
        width: root.isPad ? 320 : (parent ? parent.width : 320)
        height: 250
        // A popover sits below its anchor (above it when there is no room), a sheet at the bottom.
        onAboutToShow: {
            x = root.isPad ? placedX() : 0
            y = root.isPad ? placedY() : parent.height - height
        }
        enabled: !opened || ModalLayers.top === panel
        onOpened: ModalLayers.open(panel)
        Component.onDestruction: ModalLayers.close(panel)
        onClosed: {
            ModalLayers.close(panel)
            if (root.model.isPresented)
                root.model.dismissByGesture()
        }

        function placedX(): real {
            const anchor = root.anchorItem.mapToItem(parent, 0, 0)
            const centred = anchor.x + root.anchorItem.width / 2 - width / 2
            return Math.max(8, Math.min(centred, parent.width - width - 8))
        }
        function placedY(): real {
            const anchor = root.anchorItem.mapToItem(parent, 0, 0)
            const below = anchor.y + root.anchorItem.height + 8
            return below + height <= parent.height - 8 ? below : Math.max(8, anchor.y - height - 8)
        }

        background: Item {
            Rectangle {
                visible: root.isPad
                anchors.fill: parent
                anchors.margins: -4
                radius: 18
                color: Qt.rgba(0, 0, 0, 0.10)
            }
            Rectangle {
                anchors.fill: parent
                radius: root.isPad ? 14 : 0
                color: "white"
            }
        }

        contentItem: Item {

            // Made afresh at each opening: the wheel places itself on the selection only when it is made.
            Repeater {
                model: root.model.isPresented ? 1 : 0

                PickerSheetView {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    focus: true
                    model: root.model
                    cornerRadius: root.isPad ? 14 : 0
                    Component.onCompleted: forceActiveFocus()
                }
            }

            DragHandler {
                enabled: !root.isPad
                target: null
                xAxis.enabled: false
                onActiveChanged: if (!active && translation.y > 60) root.model.dismissByGesture()
            }
        }
    }

    // The panel shows exactly while the model says so.
    function followModel() {
        if (root.model.isPresented && !panel.visible)
            panel.open()
        else if (!root.model.isPresented && panel.visible)
            panel.close()
    }

    Connections {
        target: root.model

        function onIsPresentedChanged() { root.followModel() }
    }

    Component.onCompleted: followModel()
}
