pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// One request of the calendar: its day, shifts and reason (a tap changes the reason), and Delete.
Rectangle {
    id: root

    required property RequestsCalendarReadRequestViewController screen

    objectName: "calendarReadPage"
    color: Theme.lightGrayBackgroundColor

    // Presses the page's controls leave alone stop here instead of reaching the screen beneath the sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        enabled: root.screen.textEditor === null && !root.screen.alerts.visible
        title: root.screen.title
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "calendarReadClose"
        onLeadingTapped: root.screen.close()
    }

    Column {
        anchors.top: bar.bottom
        width: parent.width
        spacing: 24
        enabled: root.screen.textEditor === null && !root.screen.alerts.visible

        FormView {
            width: parent.width
            form: root.screen.form
        }
        Rectangle {
            objectName: "calendarReadDelete"
            width: parent.width
            height: 45
            color: deleteTap.pressed ? Theme.selectedRowColor : "white"

            Text {
                anchors.centerIn: parent
                text: qsTranslate("Localizable", "DeleteRequest")
                font: Theme.font(Theme.body1, "medium")
                color: Theme.redTextColor
            }
            TapHandler {
                id: deleteTap

                onTapped: root.screen.deleteRequest()
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: root.screen.textEditor !== null
        sourceComponent: TextEditorPage {
            controller: root.screen.textEditor
        }
    }

    AlertView {
        anchors.fill: parent
        z: 10
        presenter: root.screen.alerts
    }
}
