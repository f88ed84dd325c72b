pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The login help page as the kit's bottom sheet: a grabber over the page the coordinator built, which takes
// its own height. A drag down, a tap above it, Escape and its grabber close it.
Item {
    id: root

    required property url helpPage
    required property var helpPageProperties
    required property LoginSheetController controller
    property bool isPad: false

    objectName: "loginHelpSheet"
    // The sheet opens once the layer presenting this page has opened: the last modal layer opened is the one
    // that takes touches.
    property bool presented: false
    Timer {
        interval: 0
        running: true
        onTriggered: root.presented = true
    }

    BottomSheetPopup {
        id: sheet

        objectName: "loginHelpCard"
        grabberName: "sheetGrabber"
        shown: root.presented
        // The page sits right under the grabber, 6 points above the screen's edge.
        contentTop: 14
        contentBottom: 6
        contentSide: 0
        // On a tablet the sheet keeps the width of the app's other sheets.
        width: !parent ? 0 : root.isPad ? Math.min(parent.width, 540) : parent.width
        onDismissed: root.controller.dismiss()

        Loader {
            id: help

            width: parent ? parent.width : 0
            // The loader takes the page's own height.
            height: implicitHeight
            Component.onCompleted: help.setSource(root.helpPage, root.helpPageProperties)
        }
    }
}
