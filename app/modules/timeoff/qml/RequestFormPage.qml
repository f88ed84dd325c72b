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
        || root.form.kindSheetTitles.length > 0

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
                // A tablet reads them beside the request too; a phone only while the request changes.
                visible: (root.inPane || !root.reading)
                    && (root.form.earliestText.length > 0 || root.form.cutOffText.length > 0)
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

    // Phone: the kinds the request may change to, as an action sheet; Cancel keeps the kind.
    SheetPopup {
        objectName: "requestKindSheet"
        visible: root.form.kindSheetTitles.length > 0
        height: kindMenu.implicitHeight
        y: !parent ? 0 : parent.height - height
        onDismissed: root.form.closeChooser()

        Column {
            id: kindMenu

            width: parent.width

            Repeater {
                model: root.form.kindSheetTitles

                delegate: KVRowButton {
                    id: kindEntry

                    required property string modelData
                    required property int index

                    objectName: "kindSheetItem_" + kindEntry.index
                    width: kindMenu.width
                    height: 50
                    color: "white"
                    text: kindEntry.modelData
                    onClicked: root.form.chooseKindFromSheet(kindEntry.index)

                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        anchors.centerIn: parent
                        text: kindEntry.modelData
                        font: Theme.font(Theme.body1, "regular")
                        color: Theme.brandColor
                    }
                }
            }
            KVRowButton {
                objectName: "kindSheetCancel"
                width: kindMenu.width
                height: 56
                color: "white"
                text: qsTranslate("Localizable", "Cancel")
                onClicked: root.form.closeChooser()

                KVDivider {
                    width: parent.width
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Cancel")
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.brandColor
                }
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
