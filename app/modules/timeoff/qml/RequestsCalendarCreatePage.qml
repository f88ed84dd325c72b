pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// A new request off or to work from the calendar: the first day available and the deadline, its days,
// shifts and reason; the choosers cover it while open.
Rectangle {
    id: root

    required property RequestsCalendarCreateRequestViewController screen

    objectName: "calendarCreatePage"

    // While a chooser covers the screen its controls take no press (see the form's page).
    readonly property bool covered: root.screen.datePicker !== null || root.screen.textEditor !== null
        || root.screen.shiftChooser !== null
    color: Theme.lightGrayBackgroundColor

    // Presses the page's controls leave alone stop here instead of reaching the screen beneath the sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        enabled: !root.covered
        title: root.screen.title
        leadingName: "calendarCreateCancel"
        trailingName: "calendarCreateDone"
        trailingTitle: qsTranslate("Localizable", "Done")
        onLeadingTapped: root.screen.cancel()
        onTrailingTapped: root.screen.done()
    }

    Column {
        anchors.top: bar.bottom
        width: parent.width
        enabled: !root.covered

        Column {
            width: parent.width
            padding: 10
            leftPadding: 15
            spacing: 2

            // The key parts in grey, the dates darker.
            Row {
                objectName: "calendarCreateEarliest"

                Text {
                    text: root.screen.earliestCaption
                    font: Theme.font(Theme.body4, "regular")
                    color: Qt.rgba(0.4, 0.4, 0.4, 1)
                }
                Text {
                    text: root.screen.earliestValue
                    font: Theme.font(Theme.body4, "regular")
                    color: Qt.rgba(0.13333333333333333, 0.13333333333333333, 0.13333333333333333, 1)
                }
            }
            Row {
                objectName: "calendarCreateDeadline"

                Text {
                    text: root.screen.deadlineCaption
                    font: Theme.font(Theme.body4, "regular")
                    color: Theme.lightTextColor
                }
                Text {
                    text: root.screen.deadlineValue
                    font: Theme.font(Theme.body4, "regular")
                    color: Theme.darkTextColor
                }
            }
        }
        FormView {
            width: parent.width
            form: root.screen.form
        }
    }

    Loader {
        id: chooser

        function load() {
            if (root.screen.datePicker)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/DatePickerPage.qml", {controller: root.screen.datePicker})
            else if (root.screen.textEditor)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/TextEditorPage.qml", {controller: root.screen.textEditor})
            else if (root.screen.shiftChooser)
                chooser.setSource(Qt.resolvedUrl("RequestsCalendarShiftEditorPage.qml"),
                    {chooser: root.screen.shiftChooser})
            else
                chooser.source = ""
        }

        anchors.fill: parent
        Component.onCompleted: chooser.load()

        Connections {
            target: root.screen

            function onChoosersChanged() {
                chooser.load()
            }
        }
    }

    AlertView {
        anchors.fill: parent
        z: 10
        presenter: root.screen.alerts
    }
}
