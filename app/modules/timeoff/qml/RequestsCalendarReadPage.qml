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
            KVRowButton {
                id: deleteTap

                anchors.fill: parent
                pressedColor: "transparent"
                text: qsTranslate("Localizable", "DeleteRequest")
                onClicked: root.screen.deleteRequest()
            }
        }
    }

    // A loader of this Qt makes no item from a component declared in a file of bound components, so the
    // editor page is loaded by its address.
    Loader {
        id: editor

        function load() {
            if (root.screen.textEditor)
                editor.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/TextEditorPage.qml", {controller: root.screen.textEditor})
            else
                editor.source = ""
        }

        anchors.fill: parent
        Component.onCompleted: editor.load()

        Connections {
            target: root.screen

            function onChoosersChanged() {
                editor.load()
            }
        }
    }

    AlertView {
        anchors.fill: parent
        z: 10
        presenter: root.screen.alerts
    }
}
