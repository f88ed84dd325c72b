pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A short list of actions or choices in a card over the dimmed screen: a title when given, the entries
// (ActionMenuEntry, made in it or by a Repeater in it) and Cancel below them. It shows while `shown`; a tap
// outside, Escape and Cancel emit dismissed(), and whoever opened it clears `shown` (an entry's own handler
// clears it too). Modal: what it covers takes no touch and a screen reader does not read it (ModalLayers).
// The card carries the menu's objectName, so a screen test finds the card by the name the screen gives it.
Popup {
    id: root

    property bool shown: false
    property string title
    // The object name of the Cancel entry, for a screen test.
    property string cancelName: "actionMenuCancel"
    default property alias entries: entryColumn.data

    signal dismissed()

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: !parent ? 0 : Math.min(parent.width - 48, 320)
    x: !parent ? 0 : Math.round((parent.width - width) / 2)
    y: !parent ? 0 : Math.round((parent.height - height) / 2)
    // Under another modal layer this one takes no touch.
    enabled: !opened || ModalLayers.top === root
    onOpened: ModalLayers.open(root)
    onClosed: {
        ModalLayers.close(root)
        // Closed by a tap outside or Escape, not by its opener.
        if (root.shown)
            root.dismissed()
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
        color: Theme.dimColor
    }

    background: Rectangle {
        radius: 10
        color: "white"
    }

    // The card is the pop-up's one child, so the pop-up takes its size; declared in the list, not as a
    // child, since the children of a menu's user go to the entries.
    contentData: [
        Column {
            id: card

            objectName: root.objectName
            width: parent ? parent.width : 0
            Accessible.role: Accessible.Dialog
            Accessible.name: root.title

            Item {
                width: card.width
                height: 44
                visible: root.title.length > 0

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.title
                    elide: Text.ElideRight
                    font: Theme.font(Theme.body2, "bold")
                    color: Theme.lightTextColor
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }

            Column {
                id: entryColumn

                width: card.width
            }

            ActionMenuEntry {
                objectName: root.cancelName
                text: qsTranslate("Localizable", "Cancel")
                emphasised: true
                divided: false
                onClicked: root.dismissed()
            }
        }
    ]
}
