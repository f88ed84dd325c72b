pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.ShiftEditor

// The shift form: Cancel and Save over one section per shift, "Add another shift" under them, the wheel
// of a row, the employee chooser, the note editor, the warnings and the checks' pages over it.
Rectangle {
    id: root

    required property ShiftEditorViewModel editor
    property bool isPad: false

    objectName: "shiftEditorPage"
    color: Theme.lightGrayBackgroundColor

    // The section and row whose wheel is open.
    property ShiftSection wheelSection: null
    property int wheelRow: -1
    property Item wheelRowItem: null

    function openWheel(section, row, rowItem) {
        const options = section.options(row)
        // A schedule, job or location list whose one item is already chosen has nothing to choose: the row
        // stays closed. Not yet chosen (a new shift's location), it opens, or Save could never go on.
        const isList = row === ShiftSection.Schedule || row === ShiftSection.Job || row === ShiftSection.Location
        if (options.length === 0 || (isList && options.length === 1 && section.selectedIndex(row) === 0))
            return
        root.wheelSection = section
        root.wheelRow = row
        root.wheelRowItem = rowItem
        wheel.options = options
        // The wheel rests on the current choice, or on its first line when there is none yet.
        const index = section.selectedIndex(row)
        wheel.selectedOption = options[Math.max(0, index)]
        wheel.isPresented = true
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.editor.title
        leadingName: "shiftEditorCancelButton"
        trailingName: "shiftEditorSaveButton"
        trailingTitle: qsTranslate("Localizable", "Save")
        trailingEnabled: root.editor.saveEnabled
        onLeadingTapped: root.editor.cancel()
        onTrailingTapped: root.editor.save()
    }

    Timer {
        id: showAdded

        interval: 50
        onTriggered: {
            const card = cards.itemAt(cards.count - 1)
            if (!card)
                return
            scrollToAdded.to = Math.max(0, Math.min(card.y, flick.contentHeight - flick.height))
            scrollToAdded.restart()
        }
    }
    NumberAnimation {
        id: scrollToAdded

        target: flick
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }

    Flickable {
        id: flick

        objectName: "shiftEditorList"
        anchors.top: bar.bottom
        anchors.bottom: footer.top
        width: parent.width
        clip: true
        contentHeight: sections.implicitHeight

        Column {
            id: sections

            width: flick.width

            Repeater {
                id: cards

                model: root.editor.sections

                ShiftSectionCard {
                    required property ShiftSection modelData

                    section: modelData
                    width: sections.width
                    onWheelRequested: (row, rowItem) => root.openWheel(modelData, row, rowItem)
                    onEmployeeRequested: root.editor.openEmployeeChooser(modelData.number)
                    onNoteRequested: root.editor.openNote(modelData.number)
                    onDeleteRequested: root.editor.askDeleteShift(modelData.number)
                }
            }

            // Every shift removed: Save still writes the removals.
            Column {
                objectName: "shiftEditorEmpty"
                visible: root.editor.isEmpty
                width: parent.width
                topPadding: 40
                spacing: 6

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.editor.emptyTitle
                    font: Theme.font(Theme.body3, "italic")
                    color: Theme.darkTextColor
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.editor.emptyDescription
                    font: Theme.font(Theme.body4, "regular")
                    color: "#878787"
                }
            }
        }
    }

    Rectangle {
        id: footer

        objectName: "shiftEditorAddAnother"
        anchors.bottom: parent.bottom
        width: parent.width
        height: root.editor.addAnotherVisible ? 50 : 0
        visible: height > 0
        color: addButton.down ? Theme.selectedRowColor : "white"

        // A real button: a tap, Space, Return and a screen reader's press add a shift.
        PlainButton {
            id: addButton

            anchors.fill: parent
            text: qsTranslate("Localizable", "Add another shift")
            onClicked: {
                const before = cards.count
                root.editor.addAnother()
                // The added shift comes into view, its top at the top of the form, once it is laid out.
                if (cards.count > before)
                    showAdded.restart()
            }

            // The add picture and the words, at the left, 15 points in.
            Row {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Image {
                    objectName: "shiftAddAnotherIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    sourceSize.width: 32
                    sourceSize.height: 32
                    source: "icons/ios7-icon-add-white.svg"
                }
                Text {
                    objectName: "shiftAddAnotherTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: addButton.text
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.brandColor
                }
            }
        }
    }

    // Saving: the spinner, and touches wait.
    Rectangle {
        objectName: "shiftEditorBusy"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.editor.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    PickerSheetModel {
        id: wheel

        onDoneTapped: {
            if (root.wheelSection && wheel.selectedRow >= 0)
                root.wheelSection.choose(root.wheelRow, wheel.selectedRow)
            wheel.isPresented = false
        }
        onCancelTapped: wheel.isPresented = false
    }

    PickerPresentationModifier {
        presentationName: "shiftEditorWheel"
        model: wheel
        isPad: root.isPad
        anchorItem: root.wheelRowItem ?? root
        // The schedule, job and location wheels: 40-point lines in light 12-point type. The times keep the
        // kit's wheel.
        lineHeight: root.wheelRow >= ShiftSection.Schedule ? 40 : 0
        lineFont: root.wheelRow >= ShiftSection.Schedule ? Theme.font(Theme.body3, "light")
                                                         : Theme.font(Theme.head4, "regular")
        chosenLineFont: root.wheelRow >= ShiftSection.Schedule ? Theme.font(Theme.body3, "light")
                                                               : Theme.font(Theme.head4, "semibold")
    }

    // The form's alerts, over the form.
    AlertView {
        anchors.fill: parent
        z: 10
        presenter: root.editor.alerts
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.chooser !== null
        onDismissed: root.editor.closeEmployeeChooser()

        Loader {
            id: chooserLoader

            function load() {
                if (root.editor.chooser)
                    chooserLoader.setSource(Qt.resolvedUrl("ShiftEmployeeChooser.qml"), {chooser: root.editor.chooser})
                else
                    chooserLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: chooserLoader.load()

            Connections {
                target: root.editor

                function onChooserChanged() {
                    chooserLoader.load()
                }
            }
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.noteEditor !== null
        onDismissed: root.editor.closeNote()

        Loader {
            id: noteEditorLoader

            function load() {
                if (root.editor.noteEditor)
                    noteEditorLoader.setSource(Qt.resolvedUrl("ShiftNoteEditorPage.qml"), {noteEditor: root.editor.noteEditor})
                else
                    noteEditorLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: noteEditorLoader.load()

            Connections {
                target: root.editor

                function onNoteEditorChanged() {
                    noteEditorLoader.load()
                }
            }
        }
    }

    // A wizard dismissed without its buttons counts as cancelled: the form is idle again.
    SheetPopup {
        isPad: root.isPad
        visible: root.editor.wizard !== null
        onDismissed: if (root.editor.wizard) root.editor.wizard.cancel()

        Loader {
            id: wizardLoader

            function load() {
                if (root.editor.wizard)
                    wizardLoader.setSource(Qt.resolvedUrl("ShiftWarningsWizard.qml"), {wizard: root.editor.wizard})
                else
                    wizardLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: wizardLoader.load()

            Connections {
                target: root.editor

                function onStateChanged() {
                    wizardLoader.load()
                }
            }
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.state === ShiftEditorViewModel.Violations
        onDismissed: root.editor.dismissViolations()

        ShiftCheckPage {
            anchors.fill: parent
            objectName: "shiftViolationsPage"
            title: qsTranslate("Localizable", "Shift Violations")
            text: root.editor.violationText
            primaryTitle: qsTranslate("Localizable", "BACK")
            primaryName: "shiftViolationsBackButton"
            onPrimaryTapped: root.editor.dismissViolations()
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.state === ShiftEditorViewModel.GoodFaithEstimate
        onDismissed: root.editor.dismissGoodFaithEstimate()

        ShiftCheckPage {
            anchors.fill: parent
            objectName: "shiftGoodFaithEstimatePage"
            showsScrollIndicator: true
            title: qsTranslate("Localizable", "Good Faith Estimate")
            text: qsTranslate("Localizable",
                "You are scheduling an employee outside of their Good Faith Estimate without their request")
            secondaryTitle: qsTranslate("Localizable", "Cancel")
            secondaryName: "shiftGoodFaithEstimateCancelButton"
            primaryTitle: qsTranslate("Localizable", "Proceed with scheduling")
            primaryName: "shiftGoodFaithEstimateProceedButton"
            onSecondaryTapped: root.editor.dismissGoodFaithEstimate()
            onPrimaryTapped: root.editor.proceedWithScheduling()
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.state === ShiftEditorViewModel.Consent
        onDismissed: root.editor.dismissConsent()

        ShiftCheckPage {
            anchors.fill: parent
            objectName: "shiftConsentPage"
            showsScrollIndicator: true
            title: qsTranslate("Localizable", "Requires Consent")
            text: root.editor.consentText
            emphasis: root.editor.consentEmphasis
            secondaryTitle: qsTranslate("Localizable", "Cancel")
            secondaryName: "shiftConsentCancelButton"
            primaryTitle: qsTranslate("Localizable", "Request Consent")
            primaryName: "shiftConsentRequestButton"
            onSecondaryTapped: root.editor.dismissConsent()
            onPrimaryTapped: root.editor.requestConsent()
        }
    }
}
