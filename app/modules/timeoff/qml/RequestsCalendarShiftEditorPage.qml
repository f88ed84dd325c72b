pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// The store's shifts with a switch each; the last shift chosen cannot be switched off.
Rectangle {
    id: root

    required property RequestShiftChooserController chooser

    objectName: "calendarShiftEditor"
    color: Theme.lightGrayBackgroundColor

    // Presses the page's controls leave alone stop here instead of reaching the screen beneath the sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Shifts")
        leadingTitle: ""
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "calendarShiftEditorDone"
        onTrailingTapped: root.chooser.done()
    }
    FormView {
        anchors.top: bar.bottom
        width: parent.width
        form: root.chooser.rows
    }
}
