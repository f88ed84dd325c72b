pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.ToDos

// The create and edit form: the subject (50 characters at most), assignee, due time, status (fixed on a new one),
// priority, alert, recurrence, the status-notification switch, the comments and the photos; the alert picker slides up
// over it, and the assignee chooser, the due-date picker, the recurrence editor and the photo chooser
// cover it. Editing, what the user may not change is shown greyed, and the creator may delete the to-do
// from here.
Rectangle {
    id: root

    required property ToDoFormViewController controller

    objectName: "toDoForm"
    color: Theme.lightGrayBackgroundColor

    ToDoPageBar {
        id: bar

        width: parent.width
        title: root.controller.editing ? qsTranslate("Localizable", "EditDetail")
                                           : qsTranslate("Localizable", "CreateToDo")
        backText: qsTranslate("Localizable", "Cancel")
        backName: "toDoFormCancel"
        actionText: qsTranslate("Localizable", "Done")
        actionName: "toDoFormDone"
        actionEnabled: root.controller.canSave
        secondActionText: root.controller.canDelete ? qsTranslate("Localizable", "Delete") : ""
        secondActionName: "toDoFormDelete"
        onBack: root.controller.cancel()
        onAction: root.controller.save()
        onSecondAction: {
            formDeleteSheet.open()
            root.controller.deleteMenuShown()
        }
    }

    // The form scrolls: its comments and photos grow past the screen (and past a tablet's sheet at once).
    Flickable {
        id: formScroll

        /** Brings the photo at `index` into view, once the thumbnails are laid out. */
        function showPhoto(index) {
            const shown = photoRepeater.itemAt(index)
            if (!shown)
                return
            const top = shown.mapToItem(formColumn, 0, 0).y
            const bottom = top + shown.height + 12
            if (bottom > formScroll.contentY + formScroll.height)
                formScroll.contentY = Math.min(bottom - formScroll.height,
                    Math.max(0, formScroll.contentHeight - formScroll.height))
            else if (top < formScroll.contentY)
                formScroll.contentY = Math.max(0, top - 12)
        }

        objectName: "toDoFormScroll"
        anchors.top: bar.bottom
        // The alert picker slides up over the bottom: what it covers stays reachable above it.
        anchors.bottom: root.controller.alertPickerOpen ? alertPicker.top : parent.bottom
        width: parent.width
        clip: true
        contentHeight: formColumn.height
        boundsBehavior: Flickable.StopAtBounds

        ScrollIndicator.vertical: ScrollIndicator {}

        // A photo just picked is shown where it went.
        Connections {
            target: root.controller

            function onPhotoAdded(index) {
                photoShown.index = index
                photoShown.restart()
            }
        }
        Timer {
            id: photoShown

            property int index: -1

            interval: 0
            onTriggered: formScroll.showPhoto(photoShown.index)
        }

        Column {
            id: formColumn

            width: formScroll.width
            enabled: !root.controller.alertPickerOpen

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
                    Accessible.name: subject.placeholderText
                    readOnly: !root.controller.subjectEditable
                    color: readOnly ? Theme.lightTextColor : Theme.darkTextColor
                    font: Theme.font(Theme.body1, "regular")
                    text: root.controller.subject
                    // Every change goes through the form's rule; the field shows what the rule leaves.
                    onTextEdited: {
                        const before = root.controller.subject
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
                            if (subject.text !== root.controller.subject)
                                subject.text = root.controller.subject
                        }
                    }
                }
            }

            FormView {
                width: parent.width
                form: root.controller.form
            }

            // Comments: the to-do's and those written here, which go when the form is saved.
            Rectangle {
                width: parent.width
                height: commentColumn.height + 20
                color: "white"

                Column {
                    id: commentColumn

                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 6

                    // The shared comments header and, without comments, the shared empty row, across the
                    // card's margins.
                    KVCommentsSectionHeaderView {
                        objectName: "toDoFormCommentsHeader"
                        x: -commentColumn.x
                        width: commentColumn.width + 2 * commentColumn.x
                        isPad: root.controller.isPad
                        title: qsTranslate("Localizable", "COMMENTS")
                    }
                    KVNoCommentsTableViewCell {
                        objectName: "toDoFormNoComments"
                        x: -commentColumn.x
                        width: commentColumn.width + 2 * commentColumn.x
                        visible: formComments.count === 0
                        isPad: root.controller.isPad
                        model: root.controller.noCommentsCell
                    }
                    Repeater {
                        id: formComments

                        model: root.controller.comments
                        // The shared comment row, across the card's margins.
                        delegate: KVCommentTableViewCell {
                            id: formComment

                            required property toDoCommentRow row
                            required property int index

                            objectName: "toDoFormComment " + index
                            x: -commentColumn.x
                            width: commentColumn.width + 2 * commentColumn.x
                            commenterName: formComment.row.author
                            commentBody: formComment.row.text
                            commentDate: formComment.row.dateText
                        }
                    }
                    Row {
                        spacing: 8

                        TextField {
                            id: formCommentField

                            objectName: "toDoFormCommentField"
                            width: commentColumn.width - formCommentAdd.width - 8
                            placeholderText: qsTranslate("Localizable", "Add a comment")
                            Accessible.name: formCommentField.placeholderText
                            onAccepted: formCommentAdd.clicked()
                        }
                        StyledButton {
                            id: formCommentAdd

                            objectName: "toDoFormCommentAdd"
                            anchors.verticalCenter: formCommentField.verticalCenter
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Add")
                            enabled: formCommentField.text.trim().length > 0 && !root.controller.request.busy
                            opacity: enabled ? 1 : 0.4
                            onClicked: {
                                if (root.controller.addComment(formCommentField.text))
                                    formCommentField.text = ""
                            }
                        }
                    }
                }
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
                        StyledButton {
                            objectName: "toDoAddPhoto"
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Add Photo")
                            enabled: !root.controller.photos.preparing
                            opacity: enabled ? 1 : 0.4
                            onClicked: root.controller.photos.openChooser()
                        }
                        BusyIndicator {
                            width: 28
                            height: 28
                            anchors.verticalCenter: parent.verticalCenter
                            running: root.controller.photos.preparing
                            visible: running
                        }
                    }
                    Flow {
                        id: photoFlow

                        // Three thumbnails a row on a phone, five on a tablet.
                        readonly property int perRow: root.controller.isPad ? 5 : 3
                        readonly property real side: Math.floor((width - spacing * (perRow - 1)) / perRow)

                        objectName: "toDoFormPhotoRows"
                        width: parent.width
                        spacing: 8

                        Repeater {
                            id: photoRepeater

                            model: root.controller.photoRows
                            delegate: Rectangle {
                                id: formPhoto

                                required property toDoPhotoRow row
                                required property int index

                                objectName: "toDoFormPhoto " + index
                                width: photoFlow.side
                                height: photoFlow.side
                                color: Theme.lightGrayBackgroundColor

                                Image {
                                    anchors.fill: parent
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: true
                                    source: formPhoto.row.source
                                }
                                // The photo opens over the form, among the others.
                                PlainButton {
                                    objectName: "toDoFormPhotoOpen " + formPhoto.index
                                    anchors.fill: parent
                                    text: qsTranslate("Localizable", "Photo") + " " + (formPhoto.index + 1)
                                    onClicked: root.controller.photos.openViewer(formPhoto.index)
                                }
                                KVButton {
                                    objectName: "toDoFormPhotoRemove " + formPhoto.index
                                    width: 26
                                    height: 26
                                    anchors.top: parent.top
                                    anchors.right: parent.right
                                    padding: 0
                                    text: "×"
                                    onClicked: root.controller.removePhoto(formPhoto.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- the alert picker: a unit and how many of it before the due time
    Rectangle {
        id: alertPicker

        objectName: "toDoAlertPicker"
        anchors.bottom: parent.bottom
        width: parent.width
        height: alertColumn.height + 24
        visible: root.controller.alertPickerOpen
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

                HighEmphasisButtonStyle {
                    id: chosenUnit
                }
                MediumEmphasisButtonStyle {
                    id: otherUnit
                }
                Repeater {
                    model: [qsTranslate("Localizable", "Minutes"), qsTranslate("Localizable", "Hours"),
                        qsTranslate("Localizable", "Days"), qsTranslate("Localizable", "Weeks")]
                    delegate: StyledButton {
                        required property string modelData
                        required property int index

                        objectName: "toDoAlertUnit " + index
                        text: modelData
                        // The unit chosen stands out as the primary action does.
                        buttonStyle: root.controller.alertUnit === index ? chosenUnit : otherUnit
                        onClicked: root.controller.pickAlertUnit(index)
                    }
                }
            }
            KVSpinBox {
                objectName: "toDoAlertNumber"
                label: [qsTranslate("Localizable", "Minutes"), qsTranslate("Localizable", "Hours"),
                    qsTranslate("Localizable", "Days"), qsTranslate("Localizable", "Weeks")][root.controller.alertUnit] ?? ""
                from: 0
                to: root.controller.alertNumbers.length - 1
                value: root.controller.alertRow
                textFromValue: (value, locale) => root.controller.alertNumbers[value] ?? ""
                onValueModified: root.controller.pickAlertRow(value)
            }
            Row {
                spacing: 8
                StyledButton {
                    objectName: "toDoAlertRemove"
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "No Alert")
                    onClicked: root.controller.removeAlert()
                }
                StyledButton {
                    objectName: "toDoAlertDone"
                    buttonStyle: HighEmphasisButtonStyle {}
                    text: qsTranslate("Localizable", "Done")
                    onClicked: root.controller.confirmAlert()
                }
            }
        }
    }

    ToDoRecurrencePage {
        anchors.fill: parent
        visible: root.controller.recurrenceEditor.isOpen
        controller: root.controller.recurrenceEditor
    }

    PhotoViewerView {
        id: formViewer

        anchors.fill: parent
        photos: root.controller.photos
        namePrefix: "toDoForm"
    }
    // A photo of the form, with its trash (asked first) and the button adding another; a photo added
    // there is the one shown.
    Row {
        visible: formViewer.visible
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        spacing: 8

        KVButton {
            objectName: "toDoFormPhotoDelete"
            width: 48
            text: "\u{1F5D1}"
            Accessible.name: qsTranslate("Localizable", "Delete Photo")
            onClicked: photoDeleteSheet.open()
        }
        KVButton {
            objectName: "toDoFormPhotoAdd"
            width: 48
            enabled: !root.controller.photos.preparing
            text: "\u{1F4F7}"
            Accessible.name: qsTranslate("Localizable", "Add Photo")
            onClicked: root.controller.photos.openChooser()
        }
    }
    Connections {
        target: root.controller

        function onPhotoAdded(index) {
            if (root.controller.photos.viewerOpen)
                root.controller.photos.showPhoto(index)
        }
    }

    // The pictures a photo is picked from: there is no camera here, so the pictures folder. Over the
    // viewer, which offers it too.
    PhotoChooserView {
        anchors.fill: parent
        visible: root.controller.photos.chooserOpen
        photos: root.controller.photos
        namePrefix: "toDo"
        isPad: root.controller.isPad
    }

    // The assignee chooser and the due-date picker cover the form while open, made afresh each time.
    Loader {
        id: chooser

        function load() {
            if (root.controller.assigneeChooser)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/ChooserPage.qml",
                    {controller: root.controller.assigneeChooser, backTitle: qsTranslate("Localizable", "Back")})
            else if (root.controller.dueDatePicker)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/DatePickerPage.qml",
                    {controller: root.controller.dueDatePicker})
            else
                chooser.source = ""
        }

        anchors.fill: parent
        Component.onCompleted: chooser.load()

        Connections {
            target: root.controller

            function onPickersChanged() {
                chooser.load()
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

            KVButton {
                objectName: "toDoFormDeleteOne"
                width: parent.width
                text: root.controller.recurring ? qsTranslate("Localizable", "DeleteOnlyThisToDo")
                                                    : qsTranslate("Localizable", "Delete")
                onClicked: {
                    formDeleteSheet.close()
                    root.controller.deleteToDo(false)
                }
            }
            KVButton {
                objectName: "toDoFormDeleteAll"
                visible: root.controller.recurring
                width: parent.width
                text: qsTranslate("Localizable", "DeleteAllToDos")
                onClicked: {
                    formDeleteSheet.close()
                    root.controller.deleteToDo(true)
                }
            }
            KVButton {
                objectName: "toDoFormDeleteCancel"
                width: parent.width
                text: qsTranslate("Localizable", "Cancel")
                onClicked: formDeleteSheet.close()
            }
        }
    }

    // The viewer's photo goes only once the user confirms; the last one gone closes the viewer.
    SheetPopup {
        id: photoDeleteSheet

        objectName: "toDoFormPhotoDeleteSheet"
        isPad: root.controller.isPad

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            KVButton {
                objectName: "toDoFormPhotoDeleteConfirm"
                width: parent.width
                text: qsTranslate("Localizable", "Delete")
                onClicked: {
                    photoDeleteSheet.close()
                    root.controller.removePhoto(root.controller.photos.viewerIndex)
                }
            }
            KVButton {
                objectName: "toDoFormPhotoDeleteCancel"
                width: parent.width
                text: qsTranslate("Localizable", "Cancel")
                onClicked: photoDeleteSheet.close()
            }
        }
    }

    // The form's sheet covers the screen's own alert view: what is refused or fails while it is open
    // shows over the form.
    AlertView {
        presenter: root.controller.alerts
    }
}
