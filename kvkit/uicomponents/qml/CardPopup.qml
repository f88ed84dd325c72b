pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A card of the screen's own content over the dimmed window, centred, while `shown`: a question only its
// own buttons answer. Modal: what it covers takes no touch and a screen reader does not read it
// (ModalLayers). Escape emits escaped() when `escapable`, and does nothing otherwise; whoever opened it
// clears `shown`. The card carries the pop-up's objectName and `title` as its accessible name; its
// children are laid out by the caller at the card's width.
Popup {
    id: root

    property bool shown: false
    property string title
    property bool escapable: false
    property real cardWidth: 420
    property real cardRadius: 10
    property color cardColor: "white"
    property color dimColor: Theme.dimColor
    default property alias cardData: card.data

    signal escaped()

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: root.escapable ? Popup.CloseOnEscape : Popup.NoAutoClose
    width: !parent ? 0 : Math.min(root.cardWidth, parent.width - 32)
    x: !parent ? 0 : Math.round((parent.width - width) / 2)
    y: !parent ? 0 : Math.round((parent.height - height) / 2)
    // Under another modal layer this one takes no touch.
    enabled: !opened || ModalLayers.top === root
    onOpened: ModalLayers.open(root)
    onClosed: {
        ModalLayers.close(root)
        // Closed by Escape, not by its opener.
        if (root.shown)
            root.escaped()
    }
    Component.onDestruction: ModalLayers.close(root)
    onShownChanged: root.follow()
    Component.onCompleted: root.follow()

    function follow() {
        if (root.shown && !root.visible)
            root.open()
        else if (!root.shown && root.visible)
            root.close()
    }

    T.Overlay.modal: Rectangle {
        color: root.dimColor
    }

    background: Rectangle {
        radius: root.cardRadius
        color: root.cardColor
    }

    // The card is the pop-up's one child, so the pop-up takes its size.
    contentData: [
        Item {
            id: card

            objectName: root.objectName
            width: parent ? parent.width : 0
            implicitHeight: childrenRect.height
            Accessible.role: Accessible.Dialog
            Accessible.name: root.title
        }
    ]
}
