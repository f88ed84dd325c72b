pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.ToDos

// The create and edit form: the subject (50 characters at most), assignee, due time, status (edit only),
// priority, alert, recurrence and the status-notification switch; the due-date and alert pickers slide up
// over it, and the recurrence editor covers it. Editing, what the user may not change is shown greyed, and
// the creator may delete the to-do from here.
Rectangle {
    id: root

    required property ToDosViewController controller

    objectName: "toDoForm"
    color: Theme.lightGrayBackgroundColor

    ToDoPageBar {
        id: bar

        width: parent.width
        title: root.controller.formEditing ? qsTranslate("Localizable", "Edit Details")
                                           : qsTranslate("Localizable", "Create To-Do")
        backText: qsTranslate("Localizable", "Cancel")
        backName: "toDoFormCancel"
        actionText: qsTranslate("Localizable", "Done")
        actionName: "toDoFormDone"
        actionEnabled: root.controller.canSave
        secondActionText: root.controller.formCanDelete ? qsTranslate("Localizable", "Delete") : ""
        secondActionName: "toDoFormDelete"
        onBack: root.controller.cancelForm()
        onAction: root.controller.saveForm()
        onSecondAction: formDeleteSheet.open()
    }

    Column {
        anchors.top: bar.bottom
        width: parent.width
        enabled: root.controller.openPicker === ToDosViewController.NoPicker && !root.controller.editorOpen

        Rectangle {
            width: parent.width
            height: 56
            color: "white"

            TextField {
                id: subject

                objectName: "toDoSubjectField"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24
                placeholderText: qsTranslate("Localizable", "Subject")
                readOnly: !root.controller.formSubjectEditable
                color: readOnly ? Theme.lightTextColor : Theme.darkTextColor
                font: Theme.font(Theme.body1, "regular")
                text: root.controller.formSubject
                // Every change goes through the form's rule; the field shows what the rule leaves.
                onTextEdited: {
                    const before = root.controller.formSubject
                    const after = text
                    let start = 0
                    while (start < before.length && start < after.length && before[start] === after[start])
                        ++start
                    let endBefore = before.length
                    let endAfter = after.length
                    while (endBefore > start && endAfter > start && before[endBefore - 1] === after[endAfter - 1]) {
                        --endBefore
                        --endAfter
                    }
                    const shown = root.controller.editSubject(start, endBefore - start, after.substring(start, endAfter))
                    if (shown !== text)
                        text = shown
                }

                // A new form starts empty, whatever the last one held.
                Connections {
                    target: root.controller
                    function onFormChanged() {
                        if (subject.text !== root.controller.formSubject)
                            subject.text = root.controller.formSubject
                    }
                }
            }
        }

        FormView {
            width: parent.width
            form: root.controller.form
        }

        // Photos: those the to-do has and those picked for it, sent when the form is saved.
        Rectangle {
            width: parent.width
            height: photoColumn.height + 20
            color: "white"

            Column {
                id: photoColumn

                x: 12
                y: 10
                width: parent.width - 24
                spacing: 8

                Row {
                    spacing: 8
                    Button {
                        objectName: "toDoAddPhoto"
                        text: qsTranslate("Localizable", "Add Photo")
                        enabled: !root.controller.preparingPhoto
                        onClicked: root.controller.choosePhoto()
                    }
                    BusyIndicator {
                        width: 28
                        height: 28
                        anchors.verticalCenter: parent.verticalCenter
                        running: root.controller.preparingPhoto
                        visible: running
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: root.controller.formPhotos
                        delegate: Rectangle {
                            id: formPhoto

                            required property toDoPhotoRow row
                            required property int index

                            objectName: "toDoFormPhoto " + index
                            width: 72
                            height: 72
                            color: Theme.lightGrayBackgroundColor

                            Image {
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                source: formPhoto.row.source
                            }
                            Button {
                                objectName: "toDoFormPhotoRemove " + formPhoto.index
                                width: 26
                                height: 26
                                anchors.top: parent.top
                                anchors.right: parent.right
                                padding: 0
                                text: "×"
                                onClicked: root.controller.removeFormPhoto(formPhoto.index)
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- the due-date picker: a store day from today on, and a time; never before now
    Rectangle {
        objectName: "toDoDuePicker"
        anchors.bottom: parent.bottom
        width: parent.width
        height: dueColumn.height + 24
        visible: root.controller.openPicker === ToDosViewController.DuePicker
        color: "white"
        border.color: Theme.lightGrayBackgroundColor

        Column {
            id: dueColumn

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Row {
                spacing: 8
                Button {
                    objectName: "toDoDueEarlier"
                    text: "‹"
                    enabled: root.controller.dueDayCanGoBack
                    onClicked: root.controller.shiftDueDay(-1)
                }
                Text {
                    objectName: "toDoDueDay"
                    width: 180
                    horizontalAlignment: Text.AlignHCenter
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.pickerDayText
                    font: Theme.font(Theme.body1, "medium")
                    color: Theme.darkTextColor
                }
                Button {
                    objectName: "toDoDueLater"
                    text: "›"
                    onClicked: root.controller.shiftDueDay(1)
                }
            }
            Row {
                spacing: 8
                SpinBox {
                    objectName: "toDoDueHour"
                    from: 0
                    to: 23
                    value: root.controller.pickerHour
                    onValueModified: root.controller.pickDueTime(value, root.controller.pickerMinute)
                }
                SpinBox {
                    objectName: "toDoDueMinute"
                    from: 0
                    to: 59
                    value: root.controller.pickerMinute
                    onValueModified: root.controller.pickDueTime(root.controller.pickerHour, value)
                }
            }
            Row {
                spacing: 8
                Button {
                    objectName: "toDoDueCancel"
                    text: qsTranslate("Localizable", "Cancel")
                    onClicked: root.controller.closePicker()
                }
                Button {
                    objectName: "toDoDueDone"
                    text: qsTranslate("Localizable", "Done")
                    onClicked: root.controller.confirmDueDate()
                }
            }
        }
    }

    // ---- the alert picker: a unit and how many of it before the due time
    Rectangle {
        objectName: "toDoAlertPicker"
        anchors.bottom: parent.bottom
        width: parent.width
        height: alertColumn.height + 24
        visible: root.controller.openPicker === ToDosViewController.AlertPicker
        color: "white"
        border.color: Theme.lightGrayBackgroundColor

        Column {
            id: alertColumn

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Text {
                objectName: "toDoAlertPreview"
                text: root.controller.alertPreview
                font: Theme.font(Theme.body1, "medium")
                color: Theme.darkTextColor
            }
            Row {
                spacing: 4
                Repeater {
                    model: [qsTranslate("Localizable", "Minutes"), qsTranslate("Localizable", "Hours"),
                        qsTranslate("Localizable", "Days"), qsTranslate("Localizable", "Weeks")]
                    delegate: Button {
                        required property string modelData
                        required property int index

                        objectName: "toDoAlertUnit " + index
                        text: modelData
                        highlighted: root.controller.alertUnit === index
                        onClicked: root.controller.pickAlertUnit(index)
                    }
                }
            }
            SpinBox {
                objectName: "toDoAlertNumber"
                from: 0
                to: root.controller.alertNumbers.length - 1
                value: root.controller.alertRow
                textFromValue: (value, locale) => root.controller.alertNumbers[value] ?? ""
                onValueModified: root.controller.pickAlertRow(value)
            }
            Row {
                spacing: 8
                Button {
                    objectName: "toDoAlertRemove"
                    text: qsTranslate("Localizable", "No Alert")
                    onClicked: root.controller.removeAlert()
                }
                Button {
                    objectName: "toDoAlertDone"
                    text: qsTranslate("Localizable", "Done")
                    onClicked: root.controller.confirmAlert()
                }
            }
        }
    }

    ToDoRecurrencePage {
        anchors.fill: parent
        visible: root.controller.editorOpen
        controller: root.controller
    }

    // The pictures a photo is picked from: there is no camera here, so the pictures folder.
    SheetPopup {
        objectName: "toDoPhotoChooser"
        isPad: root.controller.isPad
        visible: root.controller.photoChooserOpen
        onDismissed: root.controller.closePhotoChooser()

        ToDoPageBar {
            id: chooserBar

            width: parent.width
            title: qsTranslate("Localizable", "Choose a Photo")
            backText: qsTranslate("Localizable", "Cancel")
            backName: "toDoPhotoChooserCancel"
            onBack: root.controller.closePhotoChooser()
        }
        Text {
            objectName: "toDoNoPictures"
            visible: root.controller.photoChoices.length === 0
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "There are no pictures in your pictures folder.")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.lightTextColor
        }
        GridView {
            id: choicesGrid

            objectName: "toDoPhotoChoices"
            anchors.top: chooserBar.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 4
            width: parent.width
            clip: true
            cellWidth: width / (root.controller.isPad ? 5 : 3)
            cellHeight: cellWidth
            model: root.controller.photoChoices
            delegate: Item {
                id: choice

                required property string modelData
                required property int index

                objectName: "toDoPhotoChoice " + index
                width: choicesGrid.cellWidth
                height: choicesGrid.cellHeight

                Image {
                    anchors.fill: parent
                    anchors.margins: 2
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: 256
                    source: choice.modelData
                }
                TapHandler {
                    onTapped: root.controller.addPhotoFile(choice.modelData)
                }
            }
        }
    }

    // The deletion's choices, over the form.
    SheetPopup {
        id: formDeleteSheet

        objectName: "toDoFormDeleteSheet"
        isPad: root.controller.isPad

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Button {
                objectName: "toDoFormDeleteOne"
                width: parent.width
                text: root.controller.formRecurring ? qsTranslate("Localizable", "Delete Only This To-Do")
                                                    : qsTranslate("Localizable", "Delete")
                onClicked: {
                    formDeleteSheet.close()
                    root.controller.deleteFromForm(false)
                }
            }
            Button {
                objectName: "toDoFormDeleteAll"
                visible: root.controller.formRecurring
                width: parent.width
                text: qsTranslate("Localizable", "Delete All To-Dos")
                onClicked: {
                    formDeleteSheet.close()
                    root.controller.deleteFromForm(true)
                }
            }
            Button {
                objectName: "toDoFormDeleteCancel"
                width: parent.width
                text: qsTranslate("Localizable", "Cancel")
                onClicked: formDeleteSheet.close()
            }
        }
    }

    // The form's sheet covers the screen's own alert view: what is refused or fails while it is open
    // shows over the form.
    AlertView {
        presenter: root.controller.alerts
    }
}
