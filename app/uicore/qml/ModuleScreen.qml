pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The base of a module's own screen inside its front: the front that holds it, the items the screen
// puts at the trailing end of the front's toolbar, and the launch pop-ups its module controller
// presents over the whole shell (the whole window on phones, a sheet over the dimmed window on tablets):
// nothing under them, the menu, the icon rail and the toolbar included, takes a touch.
Rectangle {
    id: root

    required property RevealFrontViewController revealFrontViewController
    property list<Item> rightBarItems
    // Items that take the menu button's place at the leading end of the toolbar while the screen has any
    // (an edit mode's Cancel); the menu button comes back when the list is empty again.
    property list<Item> leftBarItems
    // A declarative screen's own title (the kit's store-aware title) in the centre of the toolbar, in place
    // of the front's title view; none keeps the front's.
    property Item centreTitle: null
    // The screen's module controller, named as its lifecycle's controller.
    readonly property KVModuleViewController moduleController: root.ViewLifecycle.controller as KVModuleViewController
    readonly property PopUpViewController popUps: root.moduleController ? root.moduleController.popUpViewController
                                                                         : null
    readonly property RevealContainer container: root.revealFrontViewController.revealViewController

    // Nothing of the screen takes a touch while the sequence shows over it (its handlers would otherwise
    // still see the touches the sequence's buttons take).
    enabled: root.popUps === null

    Item {
        id: presentation

        objectName: "popUpPresentation"
        // Over the shell rather than in the screen, so that it stays usable while the screen is not and
        // covers everything a touch could otherwise reach.
        parent: root.container && root.container.presentationHost ? root.container.presentationHost : root.parent
        anchors.fill: parent
        z: 100
        visible: root.popUps !== null
        // The sequence takes the keyboard's and the screen reader's focus from the shell it covers.
        Accessible.role: Accessible.Dialog
        onVisibleChanged: {
            if (presentation.visible)
                presentation.forceActiveFocus()
        }
        Component.onCompleted: {
            if (presentation.visible)
                presentation.forceActiveFocus()
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: root.popUps && root.popUps.isPad ? 0.4 : 0
        }
        Rectangle {
            id: sheet

            readonly property bool isPad: root.popUps ? root.popUps.isPad : false

            anchors.centerIn: parent
            width: sheet.isPad ? Math.min(540, parent.width - 80) : parent.width
            height: sheet.isPad ? Math.min(620, parent.height - 80) : parent.height
            clip: true
            color: "white"

            // A file, not an inline component: the screens deriving from this one are other documents.
            Loader {
                id: popUpLoader

                objectName: "popUpLoader"
                anchors.fill: parent
            }
        }
    }

    onPopUpsChanged: {
        if (root.popUps)
            popUpLoader.setSource("PopUpContainer.qml", {controller: root.popUps})
        else
            popUpLoader.source = ""
    }
}
