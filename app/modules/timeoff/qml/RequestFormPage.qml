pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// The request form: its bar (Cancel and Done while editing or creating; Close and Edit while reading),
// the first requestable day and the cut-off, the rows, the balances of a paid request and, for a request
// that may go, Delete. The choosers it opens cover it; its alerts show over everything.
Rectangle {
    id: root

    required property RequestsDetailViewController form
    // Beside the list on a tablet: reading needs no Close, the list picks another request.
    property bool inPane: false

    objectName: "requestFormPage"
    color: Theme.lightGrayBackgroundColor

    readonly property bool reading: root.form.mode === 0
    // While a chooser covers the form its controls take no press: the tap that closes the chooser would
    // otherwise also reach the control at the same spot beneath.
    readonly property bool covered: root.form.chooser !== null || root.form.datePicker !== null
        || root.form.textEditor !== null || root.form.shiftChooser !== null || root.form.alerts.visible

    // Presses the page's controls leave alone stop here instead of reaching the screen beneath the sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        enabled: !root.covered
        title: root.form.title
        leadingTitle: root.reading ? (root.inPane ? "" : qsTranslate("Localizable", "Close"))
            : qsTranslate("Localizable", "Cancel")
        leadingName: "requestFormCancelButton"
        trailingName: root.reading ? "requestFormEditButton" : "requestFormDoneButton"
        trailingTitle: root.reading ? (root.form.canEdit ? qsTranslate("Localizable", "Edit") : "")
            : qsTranslate("Localizable", "Done")
        trailingEnabled: root.reading || root.form.doneEnabled
        onLeadingTapped: root.form.cancel()
        onTrailingTapped: root.reading ? root.form.edit() : root.form.done()
    }

    Flickable {
        objectName: "requestFormScroll"
        enabled: !root.covered
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            width: parent.width
            spacing: 0

            Column {
                objectName: "requestFormDeadlines"
                visible: !root.reading && (root.form.earliestText.length > 0 || root.form.cutOffText.length > 0)
                width: parent.width
                topPadding: 10
                bottomPadding: 10
                leftPadding: 15
                spacing: 2

                Text {
                    width: parent.width - 30
                    textFormat: Text.PlainText
                    text: qsTranslate("Localizable", "Earliest day available") + ": " + root.form.earliestText
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width - 30
                    textFormat: Text.PlainText
                    text: qsTranslate("Localizable", "Deadline to request this day") + ": " + root.form.cutOffText
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                    elide: Text.ElideRight
                }
            }

            FormView {
                width: parent.width
                form: root.form.form
            }

            PTOBalanceBlock {
                width: parent.width
                visible: root.form.showsBalances
                height: visible ? implicitHeight : 0
                balances: root.form.balances
            }

            Item {
                width: parent.width
                height: 24
            }

            PlainButton {
                id: deleteButton

                objectName: "requestFormDeleteButton"
                visible: root.form.canDelete
                width: parent.width
                height: visible ? 45 : 0
                text: qsTranslate("Localizable", "Delete Request")
                onClicked: root.form.trash()

                background: Rectangle {
                    color: deleteButton.down ? Theme.selectedRowColor : "white"
                    border.width: deleteButton.visualFocus ? 2 : 0
                    border.color: Theme.brandColor
                }
                contentItem: Text {
                    text: deleteButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.font(Theme.body1, "medium")
                    color: Theme.redTextColor
                }
            }
        }
    }

    // A chooser covers the form while it is open, made afresh each time.
    Loader {
        id: chooser

        function load() {
            if (root.form.chooser)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/ChooserPage.qml", {controller: root.form.chooser})
            else if (root.form.datePicker)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/DatePickerPage.qml",
                    {controller: root.form.datePicker})
            else if (root.form.textEditor)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/TextEditorPage.qml",
                    {controller: root.form.textEditor})
            else if (root.form.shiftChooser)
                chooser.setSource(Qt.resolvedUrl("RequestShiftChooserPage.qml"),
                    {chooser: root.form.shiftChooser})
            else
                chooser.source = ""
        }

        anchors.fill: parent
        Component.onCompleted: chooser.load()

        Connections {
            target: root.form

            function onChoosersChanged() {
                chooser.load()
            }
        }
    }

    // The form's alerts, over the form and its choosers.
    AlertView {
        anchors.fill: parent
        z: 10
        presenter: root.form.alerts
    }
}
