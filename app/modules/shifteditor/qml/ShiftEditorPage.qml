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

    function openWheel(section: ShiftSection, row: int) {
        const options = section.options(row)
        if (options.length === 0)
            return
        root.wheelSection = section
        root.wheelRow = row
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
                model: root.editor.sections

                ShiftSectionCard {
                    required property ShiftSection modelData

                    section: modelData
                    width: sections.width
                    onWheelRequested: row => root.openWheel(modelData, row)
                    onEmployeeRequested: root.editor.openEmployeeChooser(modelData.number)
                    onNoteRequested: root.editor.openNote(modelData.number)
                    onDeleteRequested: {
                        confirm.number = modelData.number
                        confirm.open()
                    }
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
        color: addTap.pressed ? Theme.selectedRowColor : "white"
        Accessible.role: Accessible.Button
        Accessible.name: addLabel.text

        Text {
            id: addLabel

            x: 15
            anchors.verticalCenter: parent.verticalCenter
            text: "+  " + qsTranslate("Localizable", "Add another shift")
            font: Theme.font(Theme.body2, "regular")
            color: Theme.brandColor
        }
        TapHandler {
            id: addTap

            onTapped: root.editor.addAnother()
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

    Rectangle {
        objectName: "shiftEditorWheel"
        anchors.fill: parent
        visible: wheel.isPresented
        color: Qt.rgba(0, 0, 0, 0.35)

        MouseArea {
            anchors.fill: parent
            onClicked: wheel.dismissByGesture()
        }
        PickerSheetView {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 250
            model: wheel
        }
    }

    Dialog {
        id: confirm

        property int number: -1

        objectName: "shiftDeleteConfirm"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(300, root.width - 40)
        modal: true
        title: qsTranslate("Localizable", "Delete the shift?")

        contentItem: Text {
            text: qsTranslate("Localizable", "Changes will be applied only after you tap the \"Save\" button")
            wrapMode: Text.Wrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            padding: 8
            spacing: 8

            Button {
                objectName: "shiftDeleteConfirmButton"
                text: qsTranslate("Localizable", "Delete")
                onClicked: {
                    confirm.close()
                    root.editor.deleteShift(confirm.number)
                }
            }
            Button {
                objectName: "shiftDeleteCancelButton"
                text: qsTranslate("Localizable", "Cancel")
                onClicked: confirm.close()
            }
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.chooser !== null
        onDismissed: root.editor.closeEmployeeChooser()

        Loader {
            anchors.fill: parent
            active: root.editor.chooser !== null
            sourceComponent: ShiftEmployeeChooser {
                chooser: root.editor.chooser
            }
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.editor.noteEditor !== null
        onDismissed: root.editor.closeNote()

        Loader {
            anchors.fill: parent
            active: root.editor.noteEditor !== null
            sourceComponent: ShiftNoteEditorPage {
                noteEditor: root.editor.noteEditor
            }
        }
    }

    // A wizard dismissed without its buttons counts as cancelled: the form is idle again.
    SheetPopup {
        isPad: root.isPad
        visible: root.editor.wizard !== null
        onDismissed: if (root.editor.wizard) root.editor.wizard.cancel()

        Loader {
            anchors.fill: parent
            active: root.editor.wizard !== null
            sourceComponent: ShiftWarningsWizard {
                wizard: root.editor.wizard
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
            text: qsTranslate("Localizable", "Correct these shift violations in order to Save:\n") + "\n"
                + root.editor.violationMessages.map(m => qsTranslate("Localizable", " \u2022 ") + m).join("\n")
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
