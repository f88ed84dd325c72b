pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// The store's shifts of the request day with a switch each; Done keeps the choice (at least one shift).
Rectangle {
    id: root

    required property RequestShiftChooserController chooser

    objectName: "requestShiftChooser"
    color: Theme.lightGrayBackgroundColor

    // Presses the page's controls leave alone stop here instead of reaching the screen beneath the sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Select Shifts")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "shiftChooserCancelButton"
        trailingName: "shiftChooserDoneButton"
        onLeadingTapped: root.chooser.cancel()
        onTrailingTapped: root.chooser.done()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: rows.implicitHeight
        clip: true

        FormView {
            id: rows

            width: parent.width
            form: root.chooser.rows
        }
    }
}
