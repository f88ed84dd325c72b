pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// Shows the picker panel while `model.isPresented`: from the bottom on phones (250 points high), as a
// 320 by 250 popover next to `anchorItem` on tablets. Dragging the sheet down or tapping outside closes it
// without running either action. The panel is made afresh at each opening, so its wheel starts on the
// model's current line.
Item {
    id: root

    required property PickerSheetModel model
    property Item anchorItem: parent
    property bool isPad: false
    // The shown panel's name, for a screen with more than one wheel.
    property string presentationName: "pickerPresentation"
    // As PickerSheetView's: a screen whose wheel has lines of its own height and type sets them.
    property real lineHeight: 0
    property font lineFont: Theme.font(Theme.head4, "regular")
    property font chosenLineFont: Theme.font(Theme.head4, "semibold")

    // The one of the two that shows on this device.
    readonly property Popup panel: root.isPad ? popover : sheet

    // The wheel itself, made afresh each time its panel shows.
    Component {
        id: wheelView

        PickerSheetView {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            model: root.model
            cornerRadius: root.isPad ? 8 : 0
            lineHeight: root.lineHeight
            lineFont: root.lineFont
            chosenLineFont: root.chosenLineFont
            Component.onCompleted: forceActiveFocus()
        }
    }

    // A phone's sheet at the window's bottom edge.
    Popup {
        id: sheet

        parent: T.Overlay.overlay
        modal: true
        dim: true
        // The panel takes the keyboard while it shows: arrows turn the wheel, Escape cancels.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: 0
        width: parent ? parent.width : 320
        height: 250
        onAboutToShow: {
            x = 0
            y = parent.height - height
        }
        enabled: !opened || ModalLayers.top === sheet
        onOpened: ModalLayers.open(sheet)
        Component.onDestruction: ModalLayers.close(sheet)
        onClosed: {
            ModalLayers.close(sheet)
            root.dismissed()
        }

        background: Rectangle {
            color: "white"
        }

        contentItem: Item {
            objectName: root.isPad ? "" : root.presentationName

            Repeater {
                model: sheet.visible ? 1 : 0
                delegate: wheelView
            }

            DragHandler {
                target: null
                xAxis.enabled: false
                onActiveChanged: if (!active && translation.y > 60) root.model.dismissByGesture()
            }
        }
    }

    // A tablet's popover below the anchor, above it when there is no room.
    PopoverPopup {
        id: popover

        contentName: root.isPad ? root.presentationName : ""
        anchorItem: root.anchorItem
        width: 320
        height: 250
        onClosed: root.dismissed()

        Repeater {
            model: popover.visible ? 1 : 0
            delegate: wheelView
        }
    }

    // Closed by a drag, a tap outside or Escape, not by the model: neither action runs.
    function dismissed() {
        if (root.model.isPresented)
            root.model.dismissByGesture()
    }

    // The panel shows exactly while the model says so.
    function followModel() {
        if (root.model.isPresented && !root.panel.visible)
            root.panel.open()
        else if (!root.model.isPresented && root.panel.visible)
            root.panel.close()
    }

    Connections {
        target: root.model

        function onIsPresentedChanged() { root.followModel() }
    }

    Component.onCompleted: followModel()
}
