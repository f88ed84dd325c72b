pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A sheet that rises from the bottom edge as high as its content, at most 600 points wide and centred, with
// rounded upper corners and a grabber. It shows while `shown`; dragging it down, a tap above it, Escape and
// a press on its grabber (the close control of a keyboard or a screen reader) emit dismissed(), and whoever
// opened it clears `shown`. Modal: what it covers takes no touch and a screen reader does
// not read it (ModalLayers). Its children are laid out in a column `contentSide` (16 points) in from
// either side; the card carries the sheet's objectName, the grabber `grabberName`.
Popup {
    id: root

    property bool shown: false
    property string grabberName: "bottomSheetGrabber"
    // Space above the content (the grabber sits in it) and below it.
    property real contentTop: 22
    property real contentBottom: 26
    // Space either side of the content.
    property real contentSide: 16
    default property alias content: body.data

    signal dismissed()

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: !parent ? 0 : Math.min(parent.width, 600)
    // No higher than the screen: taller content scrolls in a flickable of its own.
    height: !parent ? implicitHeight : Math.min(implicitHeight, parent.height)
    x: !parent ? 0 : Math.round((parent.width - width) / 2)
    y: !parent ? 0 : parent.height - height
    // Under another modal layer this one takes no touch.
    enabled: !opened || ModalLayers.top === root
    onOpened: ModalLayers.open(root)
    onClosed: {
        ModalLayers.close(root)
        // Closed by a tap above it or Escape, not by its opener.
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

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 28
            color: "white"
        }
        // The rounded corners stop at the screen's bottom edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 28
            color: "white"
        }
    }

    // The card is the pop-up's one child, so the pop-up takes its size; declared in the list, not as a
    // child, since the children of a sheet's user go to its column.
    contentData: [
        Item {
            id: card

            objectName: root.objectName
            width: parent ? parent.width : 0
            implicitHeight: root.contentTop + body.implicitHeight + root.contentBottom
            Accessible.role: Accessible.Dialog

            // A drag down the sheet closes it.
            component SheetDrag: DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onActiveChanged: {
                    if (!active && centroid.scenePosition.y - centroid.scenePressPosition.y > 60)
                        root.dismissed()
                }
            }

            SheetDrag {}
            // The grabber is the sheet's own close control: a screen reader or a keyboard user can neither
            // drag it nor tap above the sheet, so a press on it closes the sheet as well.
            PlainButton {
                objectName: root.grabberName
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 14
                text: qsTranslate("Localizable", "Close")
                onClicked: root.dismissed()

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    width: 36
                    height: 5
                    radius: 2.5
                    color: Theme.outlineVariant
                }
                // The button holds a press on it: a drag from the grabber is its own.
                SheetDrag {}
            }

            Column {
                id: body

                x: root.contentSide
                y: root.contentTop
                width: card.width - 2 * root.contentSide
            }
        }
    ]
}
