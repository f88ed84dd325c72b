pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Shell

// The signed-in scene: the side-menu shell with the module front, over the login screen, and the store
// chooser the front's title asks for (a popover under the title on tablets, a full sheet on phones).
Item {
    id: root

    required property RevealRearViewController sideMenu
    required property AlertPresenter alertPresenter
    required property StoreChooserPresenter storeChooser

    objectName: "magicListPage"

    RevealShell {
        id: shell

        // Qt hands a press the chooser's overlay took on to the tap handlers beneath it: nothing of the
        // shell takes input while the chooser is up, nor during the press that closes it.
        enabled: !chooser.holdsInput
        anchors.fill: parent
        sideMenu: root.sideMenu
        alertPresenter: root.alertPresenter
        onStoreChooserRequested: (front, asPopover, popoverWidth, popoverHeight) => {
            root.storeChooser.present(front, asPopover, popoverWidth, popoverHeight);
        }
    }

    // The kit's sheet: a popover under the title on a tablet, which a tap beside it or Escape closes as
    // Cancel; the whole screen on a phone, which only its own buttons close.
    SheetPopup {
        id: chooser

        readonly property bool popover: root.storeChooser.asPopover
        // The title sits in the middle of the front, which rests beside the tablet's icon rail.
        readonly property real frontLeft: shell.container ? shell.container.frontOffset : 0

        property bool holdsInput: false

        objectName: "storeChooserPopup"
        parent: root
        isPad: chooser.popover
        // Undimmed, as a popover is.
        dim: !chooser.popover
        closePolicy: chooser.popover ? Popup.CloseOnPressOutside | Popup.CloseOnEscape : Popup.NoAutoClose
        // Opened, it takes the keyboard's focus from the shell it covers: Escape reaches it.
        focus: true
        x: chooser.popover ? chooser.frontLeft + (root.width - chooser.frontLeft - chooser.width) / 2 : 0
        y: chooser.popover ? 56 : 0
        width: chooser.popover ? root.storeChooser.popoverWidth : root.width
        height: chooser.popover ? Math.min(root.storeChooser.popoverHeight, root.height - 72) : root.height
        // A tap beside the popover closes it as Cancel.
        onDismissed: {
            root.storeChooser.dismiss();
            inputRelease.start();
        }

        Loader {
            id: chooserContent

            objectName: "storeChooserContent"
            anchors.fill: parent
            clip: true
        }

        onAboutToShow: {
            chooser.holdsInput = true;
            chooserContent.setSource(root.storeChooser.page,
                                     {controller: root.storeChooser.controller, isPad: chooser.popover});
        }
        onAboutToHide: chooserContent.source = ""

        // After the press that closed the chooser has been delivered.
        Timer {
            id: inputRelease

            interval: 0
            onTriggered: chooser.holdsInput = false
        }
    }

    Connections {
        target: root.storeChooser
        function onPresentationChanged() {
            if (root.storeChooser.controller !== null)
                chooser.open();
            else
                chooser.close();
        }
    }
}
