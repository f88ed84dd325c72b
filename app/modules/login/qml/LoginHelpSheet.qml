pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The login help page as a sheet: a grabber over the page the coordinator built, which takes its own height.
Item {
    id: root

    required property url helpPage
    required property var helpPageProperties
    required property LoginSheetController controller
    property bool isPad: false

    objectName: "loginHelpSheet"
    // Escape closes it, as a drag of the grabber does.
    focus: true
    Keys.onEscapePressed: root.controller.dismiss()
    // Once the sheet is on screen: a hidden item takes no focus.
    onVisibleChanged: if (visible) root.forceActiveFocus()

    // A drag down the sheet closes it.
    component SheetDrag: DragHandler {
        target: null
        yAxis.enabled: true
        xAxis.enabled: false
        onActiveChanged: if (!active && centroid.scenePosition.y - centroid.scenePressPosition.y > 60) root.controller.dismiss()
    }

    // A tap above the sheet, or a drag of its grabber, closes it.
    Rectangle {
        objectName: "loginHelpDimming"
        anchors.fill: parent
        color: Theme.dimColor

        // Only a tap above the card: a tap on the card's own text passes down here too.
        TapHandler {
            onTapped: eventPoint => {
                if (!card.contains(card.mapFromItem(null, eventPoint.scenePosition)))
                    root.controller.dismiss()
            }
        }
    }
    Rectangle {
        id: card

        objectName: "loginHelpCard"
        // On a tablet the sheet keeps the width of the app's other sheets.
        width: root.isPad ? Math.min(parent.width, 540) : parent.width
        height: Math.min(parent.height, help.height + 20)
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 28
        color: "white"

        // Only the top corners are rounded: the sheet stands on the screen's bottom edge.
        Rectangle {
            width: parent.width
            height: parent.radius
            anchors.bottom: parent.bottom
            color: parent.color
        }
        // The grabber is the sheet's own close control: a screen reader or a keyboard user cannot drag it or
        // tap outside the sheet, so a tap or a press on it closes the sheet as well.
        PlainButton {
            objectName: "sheetGrabber"
            width: 64
            height: 14
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Localizable", "Close")
            onClicked: root.controller.dismiss()

            Rectangle {
                width: 36
                height: 5
                radius: 2.5
                color: "#C7C7CC"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 6
            }
            // The button holds a press on it: a drag from the grabber is its own.
            SheetDrag {}
        }
        SheetDrag {}
        Loader {
            id: help

            y: 14
            width: parent.width
            // The loader takes the page's own height.
            height: implicitHeight
            Component.onCompleted: help.setSource(root.helpPage, root.helpPageProperties)
        }
    }
}
