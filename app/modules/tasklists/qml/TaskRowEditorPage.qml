pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// One task row on a phone: its controls, each set through an input of its kind, the probe's live
// reading while the row holds a temperature, and the row's more menu.
Rectangle {
    id: root

    required property TaskListTaskRowController editor

    objectName: "taskRowEditor"
    color: Theme.lightGrayBackgroundColor

    // The typed field that has the keyboard, by its index in the row; -1 for none.
    property int focusedInput: -1

    function inputFocusChanged(index: int, focused: bool) {
        if (!focused) {
            // Once the keyboard has settled: focus taken by the bar's own buttons keeps the bar and its field.
            focusSettled.restart()
            return
        }
        root.focusedInput = index
        const inputs = Array.from(root.editor.editorInputs())
        const at = inputs.indexOf(index)
        fieldBar.prevButtonEnabled = at > 0 || root.editor.hasInputRow(-1)
        fieldBar.nextButtonEnabled = (at >= 0 && at < inputs.length - 1) || root.editor.hasInputRow(1)
    }
    function inputHasFocus(index: int): bool {
        const control = editorList.itemAtIndex(index) as TaskControlDelegate
        return control !== null && control.inputHasFocus
    }
    Timer {
        id: focusSettled

        interval: 0
        onTriggered: {
            if (root.focusedInput >= 0 && !barScope.activeFocus && !root.inputHasFocus(root.focusedInput))
                root.focusedInput = -1
        }
    }
    // Ends the edit of the focused field (its value is written) and keeps the keyboard on the list.
    function endInput() {
        const control = editorList.itemAtIndex(root.focusedInput) as TaskControlDelegate
        if (control)
            control.endInput()
        editorList.forceActiveFocus()
    }
    function focusInput(index: int) {
        editorList.forceLayout()
        editorList.positionViewAtIndex(index, ListView.Contain)
        const control = editorList.itemAtIndex(index) as TaskControlDelegate
        if (control)
            control.focusInput()
    }
    // Previous and next go through the row's typed fields, then on to the nearest task row that has one.
    function moveInput(step: int) {
        const inputs = Array.from(root.editor.editorInputs())
        const at = inputs.indexOf(root.focusedInput)
        if (at >= 0 && at + step >= 0 && at + step < inputs.length) {
            root.focusInput(inputs[at + step])
            return
        }
        // The value typed so far is committed before the row turns.
        root.endInput()
        if (!root.editor.showInputRow(step))
            return
        const next = Array.from(root.editor.editorInputs())
        if (next.length > 0)
            root.focusInput(step > 0 ? next[0] : next[next.length - 1])
    }

    KVTaskListControlAccessoryView {
        id: fieldBar

        hasClearButton: true
        hasDoneButton: true
        prevButtonEnabled: false
        nextButtonEnabled: false
        onHasPressedButton: (button) => {
            if (button === KVTaskListControlAccessoryView.Previous)
                root.moveInput(-1)
            else if (button === KVTaskListControlAccessoryView.Next)
                root.moveInput(1)
            else if (button === KVTaskListControlAccessoryView.Clear) {
                // Emptied, and still being edited: the value is written when the edit ends.
                const control = editorList.itemAtIndex(root.focusedInput) as TaskControlDelegate
                if (control) {
                    control.clearInput()
                    control.focusInput()
                }
            } else {
                root.endInput()
                root.focusedInput = -1
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: editorList.forceActiveFocus()
    }

    TaskListPageBar {
        id: editorBar

        width: parent.width
        // Which task row of the list this is, and the business day it belongs to.
        title: root.editor.pageText
        trailingText: root.editor.editorDay
        backName: "taskRowEditorBack"
        onBack: {
            // A value being typed is committed before the editor may close.
            editorList.forceActiveFocus()
            root.editor.close()
        }
    }

    // The probe's reading while the row holds a temperature.
    Rectangle {
        id: editorLiveBanner

        objectName: "taskRowLiveReadingBanner"
        anchors.top: editorBar.bottom
        width: parent.width
        height: root.editor.liveReading.length > 0 ? 33 : 0
        visible: height > 0
        clip: true
        color: Theme.kvBlueBrandColor

        // It slides in under the bar and away again; a new reading while it shows only changes the text.
        Behavior on height {
            NumberAnimation {
                duration: 500
            }
        }

        Text {
            objectName: "taskRowLiveReading"
            anchors.centerIn: parent
            text: root.editor.liveReading.length > 0
                  ? qsTranslate("Localizable", "Live Reading") + ": " + root.editor.liveReading : ""
            font: Theme.font(Theme.body2, "medium")
            color: "white"
        }
    }

    ListView {
        id: editorList

        objectName: "taskRowControls"
        anchors.top: editorLiveBanner.bottom
        anchors.topMargin: 12
        anchors.bottom: marks.top
        anchors.bottomMargin: 8
        width: parent.width
        clip: true
        model: root.editor.controls
        delegate: TaskControlDelegate {
            width: ListView.view.width
            editor: root.editor
            onInputFocusChanged: (index, focused) => root.inputFocusChanged(index, focused)
        }
    }

    // The task rows of the list one after the other: a swipe or the arrows turn to the one before or after.
    DragHandler {
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                return
            editorList.forceActiveFocus()
            if (centroid.position.x - centroid.pressPosition.x < -80)
                root.editor.showNextRow()
            else if (centroid.position.x - centroid.pressPosition.x > 80)
                root.editor.showPreviousRow()
        }
    }

    StyledButton {
        objectName: "taskRowPrevious"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: itemsButton.verticalCenter
        enabled: root.editor.hasPreviousRow
        buttonStyle: MediumEmphasisButtonStyle {}
        text: "‹"
        Accessible.name: qsTranslate("Localizable", "Previous task")
        onClicked: {
            editorList.forceActiveFocus()
            root.editor.showPreviousRow()
        }
    }

    StyledButton {
        objectName: "taskRowNext"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: itemsButton.verticalCenter
        enabled: root.editor.hasNextRow
        buttonStyle: MediumEmphasisButtonStyle {}
        text: "›"
        Accessible.name: qsTranslate("Localizable", "Next task")
        onClicked: {
            editorList.forceActiveFocus()
            root.editor.showNextRow()
        }
    }

    // What the row holds besides its values, as the toolbar over the More button says it.
    Row {
        id: marks

        objectName: "taskRowMarks"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: itemsButton.top
        anchors.bottomMargin: 8
        spacing: 8

        Repeater {
            model: [
                { "name": "taskRowMarkFollowUp", "shown": root.editor.editorHasFollowUp,
                  "text": root.editor.editorFollowUpComplete ? qsTranslate("Localizable", "Follow up complete")
                                                             : qsTranslate("Localizable", "Follow up"),
                  "color": root.editor.editorFollowUpComplete ? Theme.lightTextColor : Theme.redBackgroundColor },
                { "name": "taskRowMarkComments", "shown": root.editor.editorHasComments,
                  "text": qsTranslate("Localizable", "Comments"), "color": Theme.darkGrayBackgroundColor },
                { "name": "taskRowMarkPhotos", "shown": root.editor.editorHasPhotos,
                  "text": qsTranslate("Localizable", "Photos"), "color": Theme.darkGrayBackgroundColor },
                { "name": "taskRowMarkOffline", "shown": root.editor.editorCompletedOffline,
                  "text": qsTranslate("Localizable", "Completed offline"), "color": Theme.orangeBackgroundColor }
            ]
            delegate: Rectangle {
                id: mark

                required property var modelData

                objectName: mark.modelData.name
                visible: mark.modelData.shown
                width: markText.implicitWidth + 16
                height: 24
                radius: 12
                color: mark.modelData.color
                Accessible.role: Accessible.StaticText
                Accessible.name: mark.modelData.text

                Text {
                    id: markText

                    anchors.centerIn: parent
                    text: mark.modelData.text
                    font: Theme.font(Theme.body4, "medium")
                    color: "white"
                }
            }
        }
    }

    StyledButton {
        id: itemsButton

        objectName: "taskRowMoreButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        buttonStyle: MediumEmphasisButtonStyle {}
        text: qsTranslate("Localizable", "More")
        onClicked: {
            editorList.forceActiveFocus()
            root.editor.openRowMenu(root.editor.editorRowId)
        }
    }

    // At the foot of the page, where the keyboard rises, while a typed field has it: previous, next, Clear and Done.
    FocusScope {
        id: barScope

        width: parent.width
        height: bar.height
        anchors.bottom: parent.bottom
        z: 2
        visible: root.focusedInput >= 0

        TaskListAccessoryBar {
            id: bar

            accessory: fieldBar
            width: parent.width
        }
    }
}
