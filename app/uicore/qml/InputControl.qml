pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A button that opens an input view (the screen's wheel, list or month calendar) instead of a keyboard.
// Tapped, it slides the view up from the window's bottom edge in a light grey container, a 0.5-point line
// and the accessory toolbar above it, in a third of a second; or, in popover mode, shows it in a 320-point
// popover beside the button. Tapped again, or dismissed by a tap outside the popover or Escape, it closes,
// and it does not open again until it has closed.
KVButton {
    id: root

    required property KVInputControl control
    // The input view and the optional toolbar above it, made once when the control is first laid out.
    property Component inputView
    property Component accessoryView
    readonly property Item inputItem: inputLoader.item as Item
    readonly property Item accessoryItem: accessoryLoader.item as Item
    // A toolbar that must be answered (an InputAccessoryView with modalInPopover) keeps the popover open
    // against taps outside it and Escape; only the control's own tap or the toolbar closes it then.
    readonly property InputAccessoryView accessoryToolbar: accessoryLoader.item as InputAccessoryView
    readonly property bool modalInPopover: root.accessoryToolbar !== null && root.accessoryToolbar.modalInPopover

    text: root.control.text
    onClicked: root.control.buttonPressed()

    // What the container shows, slid up or in the popover.
    Item {
        id: stack

        objectName: "inputControlStack"
        parent: root.control.displayAsPopover ? popover.contentItem as Item : container as Item
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0

        Rectangle {
            id: separator

            objectName: "inputControlSeparator"
            width: parent.width
            // No line in a popover.
            height: root.control.displayAsPopover ? 0 : 0.5
            color: Qt.rgba(209 / 255, 209 / 255, 209 / 255, 1)
        }
        Loader {
            id: accessoryLoader

            objectName: "inputControlAccessory"
            anchors.top: separator.bottom
            width: parent.width
            height: root.accessoryView ? root.control.accessoryHeight : 0
            // A toolbar whose height the control was not given takes its own.
            onLoaded: {
                if (root.control.accessoryHeight <= 0)
                    root.control.accessoryHeight = (accessoryLoader.item as Item).implicitHeight
            }
            sourceComponent: root.accessoryView
        }
        Loader {
            id: inputLoader

            objectName: "inputControlInput"
            // The rest under the line and the toolbar.
            anchors.top: accessoryLoader.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            // Made at the first opening, in place, and kept.
            active: false
            sourceComponent: root.inputView
        }
    }

    // Slide-up mode: the container starts just below the window and rises by its height.
    Rectangle {
        id: container

        property real shown: 0

        objectName: "inputContainer"
        parent: root.Window.contentItem ? root.Window.contentItem : root as Item
        z: 1000
        visible: !root.control.displayAsPopover && container.shown > 0
        width: parent ? parent.width : 0
        height: root.control.controlHeight
        y: (parent ? parent.height : 0) - container.height * container.shown
        color: Qt.rgba(246 / 255, 246 / 255, 246 / 255, 1)

        NumberAnimation {
            id: slideUp

            target: container
            property: "shown"
            to: 1
            duration: root.control.duration * 1000
        }
        NumberAnimation {
            id: slideDown

            target: container
            property: "shown"
            to: 0
            duration: root.control.duration * 1000
            onFinished: root.control.hideFinished()
        }
    }

    // Popover mode: the kit's popover, centred on the button and against its bottom edge when there is room
    // below, else against its top edge.
    PopoverPopup {
        id: popover

        objectName: "inputControlPopover"
        contentName: "inputControlPopoverContent"
        title: root.text
        anchorItem: root
        flush: true
        dismissable: !root.modalInPopover
        // The button beside it still takes the tap that closes it.
        layered: false
        width: root.control.popoverSize.width
        height: root.control.popoverSize.height
        bottomPadding: 22
        onClosed: {
            // A tap outside or Escape dismissed it: the control gives up, as a second tap would make it.
            if (root.control.isOpen)
                root.control.resignFirstResponder()
            root.control.hideFinished()
        }
    }

    Connections {
        target: root.control

        function onWillBecomeFirstResponder(height: real, duration: real) {
            inputLoader.active = true
            if (root.control.displayAsPopover) {
                popover.open()
            } else {
                slideDown.stop()
                slideUp.restart()
            }
        }
        function onWillResignFirstResponder(duration: real) {
            if (root.control.displayAsPopover) {
                popover.close()
            } else {
                slideUp.stop()
                slideDown.restart()
            }
        }
    }
}
