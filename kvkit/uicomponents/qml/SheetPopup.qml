pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A modal sheet: over the whole screen on a phone, centred at a form size on a tablet; its children fill
// it. Content that should be made afresh each time the sheet opens goes in a Loader active while
// `visible`. Tapping outside (tablet) or Escape emits dismissed(); whoever opened it decides what that
// means.
Popup {
    id: root

    property bool isPad: false

    signal dismissed()

    objectName: "sheetPopup"
    parent: T.Overlay.overlay
    // Under another sheet this one takes no touch (see ModalLayers).
    enabled: !opened || ModalLayers.top === root
    modal: true
    padding: 0
    closePolicy: isPad ? Popup.CloseOnPressOutside | Popup.CloseOnEscape : Popup.CloseOnEscape
    width: !parent ? 0 : isPad ? Math.min(540, parent.width - 80) : parent.width
    height: !parent ? 0 : isPad ? Math.min(620, parent.height - 80) : parent.height
    x: !parent ? 0 : (parent.width - width) / 2
    y: !parent ? 0 : (parent.height - height) / 2
    onOpened: ModalLayers.open(root)
    onClosed: {
        ModalLayers.close(root)
        root.dismissed()
    }
    Component.onDestruction: ModalLayers.close(root)

    background: Item {
        // A soft shadow around the tablet's form sheet.
        Rectangle {
            visible: root.isPad
            anchors.fill: parent
            anchors.margins: -3
            radius: 3
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
        }
    }

    T.Overlay.modal: Rectangle {
        color: Theme.dimColor
    }
}
