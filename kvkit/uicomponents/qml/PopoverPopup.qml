pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A tablet's popover: a white card beside `anchorItem`, below it, or above it when the window has no room
// below. By default it stands 8 points off the anchor, centred on it and kept 8 points inside the window;
// `flush` sets it against the anchor's edge, centred on it, wherever that leaves it. A tap outside or Escape
// closes it when `dismissable`, neither does otherwise. It takes the keyboard while it shows, and over
// another layer it takes no touch (ModalLayers). Its children are laid out by the caller in the content,
// which carries `contentName` as its objectName and `title` as its accessible name.
Popup {
    id: root

    property Item anchorItem
    property bool flush: false
    property bool dismissable: true
    property string contentName
    property string title
    // A popover that the screen beside it must still answer to (the control that opened it closes it with
    // its own tap) stays out of ModalLayers, which would take that screen's touch.
    property bool layered: true
    // A window or an anchor that takes its size after the popover opened leaves it placed anew.
    readonly property size room: root.parent ? Qt.size(root.parent.width, root.parent.height) : Qt.size(0, 0)
    readonly property size anchorSize: root.anchorItem ? Qt.size(root.anchorItem.width, root.anchorItem.height)
                                                       : Qt.size(0, 0)

    parent: T.Overlay.overlay
    modal: false
    dim: false
    focus: true
    padding: 0
    closePolicy: root.dismissable ? Popup.CloseOnPressOutside | Popup.CloseOnEscape : Popup.NoAutoClose
    enabled: !opened || !root.layered || ModalLayers.top === root
    onAboutToShow: root.place()
    onWidthChanged: if (root.visible) root.place()
    onHeightChanged: if (root.visible) root.place()
    onRoomChanged: if (root.visible) root.place()
    onAnchorSizeChanged: if (root.visible) root.place()
    onOpened: if (root.layered) ModalLayers.open(root)
    onClosed: ModalLayers.close(root)
    Component.onDestruction: ModalLayers.close(root)

    function place() {
        if (!root.parent || !root.anchorItem)
            return
        const anchor = root.anchorItem.mapToItem(root.parent, 0, 0)
        const centred = anchor.x + (root.anchorItem.width - root.width) / 2
        if (root.flush) {
            const below = anchor.y + root.anchorItem.height
            root.x = centred
            root.y = below + root.height > root.parent.height ? anchor.y - root.height : below
            return
        }
        const below = anchor.y + root.anchorItem.height + 8
        root.x = Math.max(8, Math.min(centred, root.parent.width - root.width - 8))
        root.y = below + root.height <= root.parent.height - 8 ? below : Math.max(8, anchor.y - root.height - 8)
    }

    background: Rectangle {
        color: "white"
        radius: 8
        border.color: Qt.rgba(209 / 255, 209 / 255, 209 / 255, 1)
    }

    contentItem: Item {
        objectName: root.contentName
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title
    }
}
