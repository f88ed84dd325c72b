pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// A task list on a tablet: its name, business day and completion over a grid of all its rows, each task
// row edited in place; the probe's live reading shows while the list holds a temperature.
Rectangle {
    id: root

    required property TaskListDetailController detail
    required property TaskListTaskRowController editor

    color: Theme.lightGrayBackgroundColor

    // The typed field (number, temperature, pH, text) being edited, as "<row> <control>"; empty for none.
    property string typedCell: ""
    property Item typedField: null
    readonly property Item focusHolder: root.Window.activeFocusItem

    onFocusHolderChanged: {
        const holder = root.focusHolder
        if (holder && holder.objectName.startsWith("taskGridField ")) {
            root.typedField = holder
            root.typedCell = holder.objectName.slice("taskGridField ".length)
            const [rowId, index] = root.typedCell.split(" ")
            fieldBar.prevButtonEnabled = root.detail.hasTypedField(rowId, Number(index), false)
            fieldBar.nextButtonEnabled = root.detail.hasTypedField(rowId, Number(index), true)
            return
        }
        // Once the keyboard has settled: focus taken by the bar's own buttons keeps the bar and its field.
        focusSettled.restart()
    }
    Timer {
        id: focusSettled

        interval: 0
        onTriggered: {
            if (root.typedCell.length > 0 && !barScope.activeFocus
                    && !(root.typedField && root.typedField.activeFocus))
                root.typedCell = ""
        }
    }
    // The field of that cell, also when its row was made again since it took the keyboard.
    function typedFieldNow(): Item {
        if (root.typedField)
            return root.typedField
        return root.fieldNamed(grid.contentItem, "taskGridField " + root.typedCell)
    }
    function fieldNamed(parent: Item, name: string): Item {
        for (const child of parent.children) {
            if (child.objectName === name)
                return child
            const found = root.fieldNamed(child, name)
            if (found)
                return found
        }
        return null
    }
    // Previous and next go through the grid's typed fields, across its task rows.
    function moveTyped(forward: bool) {
        const [rowId, index] = root.typedCell.split(" ")
        root.detail.moveTypedFocus(rowId, Number(index), forward)
    }

    KVTaskListControlAccessoryView {
        id: fieldBar

        hasClearButton: true
        hasDoneButton: true
        prevButtonEnabled: false
        nextButtonEnabled: false
        onHasPressedButton: (button) => {
            if (button === KVTaskListControlAccessoryView.Previous)
                root.moveTyped(false)
            else if (button === KVTaskListControlAccessoryView.Next)
                root.moveTyped(true)
            else if (button === KVTaskListControlAccessoryView.Clear) {
                // Emptied, and still being edited: the value is written when the edit ends.
                const field = root.typedFieldNow() as TextField
                if (field) {
                    field.clear()
                    field.forceActiveFocus()
                }
            } else {
                // The edit ends (the value is written) and no cell takes the keyboard back.
                // The grid would hand the keyboard back to the field it last held: the field lets it go for good.
                root.detail.leaveGridFocus()
                const field = root.typedFieldNow()
                if (field)
                    field.focus = false
                root.typedCell = ""
                root.typedField = null
                root.forceActiveFocus()
            }
        }
    }

    MouseArea {
        anchors.fill: parent
    }

    TaskListPageBar {
        id: bar

        width: parent.width
        title: root.detail.detailTitle
        backName: "taskListBackButton"
        trailingText: root.detail.detailDate
        moreName: "taskListMoreButton"
        onMore: {
            grid.forceActiveFocus()
            root.detail.openListMenu()
        }
        onBack: {
            // A value being typed is committed before the list may close.
            grid.forceActiveFocus()
            root.detail.close()
        }
    }

    Rectangle {
        id: liveBanner

        objectName: "taskListLiveReadingBanner"
        anchors.top: bar.bottom
        width: parent.width
        height: root.detail.liveReading.length > 0 ? 33 : 0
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
            objectName: "taskListLiveReading"
            anchors.centerIn: parent
            text: root.detail.liveReading.length > 0
                  ? qsTranslate("Localizable", "Live Reading") + ": " + root.detail.liveReading : ""
            font: Theme.font(Theme.body2, "medium")
            color: "white"
        }
    }

    TaskListSummaryHeader {
        id: summary

        anchors.top: liveBanner.bottom
        width: parent.width
        height: implicitHeight
        summary: root.detail.detailSummary
    }

    ListView {
        id: grid

        objectName: "taskListGrid"
        anchors.top: summary.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        // Rows are made as they scroll into view and given back when they leave it.
        reuseItems: true
        model: root.detail.gridRows
        // The shared problem-loading row, on top of the rows while the list is stale.
        readonly property ProblemLoadingPageCellModel problemCell: root.detail.problemLoadingCell
        readonly property bool showsProblem: root.detail.showsProblemLoading
        readonly property string problemRowName: "taskListProblemLoading"
        readonly property bool isPad: root.detail.isPad
        header: Qt.createComponent("TaskListProblemHeader.qml", Component.PreferSynchronous, grid)
        delegate: TaskGridRowDelegate {
            width: ListView.view.width
            editor: root.editor
            detail: root.detail
            onPickerRequested: (rowId, index, kind, title) => root.openPicker(rowId, index, kind, title)
        }
        onWidthChanged: root.detail.setGridWidth(grid.width)
        Component.onCompleted: {
            root.detail.setGridWidth(grid.width)
            grid.showLinkedRow()
        }

        // A link's row goes to the top, as soon as the grid holds it.
        function showLinkedRow() {
            if (root.detail.linkedGridIndex >= 0)
                grid.positionViewAtIndex(root.detail.linkedGridIndex, ListView.Beginning)
        }

        Connections {
            target: root.detail

            function onLinkedRowChanged() {
                grid.showLinkedRow()
            }
            // The row of the cell Tab moved to is made, and so takes the keyboard.
            function onGridFocusMoved(gridIndex: int) {
                grid.positionViewAtIndex(gridIndex, ListView.Contain)
            }
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        // A pull over the rows reads the list again.
        KVRefreshControlView {
            flickable: grid
            updatedDate: root.detail.lastUpdated
            onRefresh: root.detail.reload()
        }
    }

    // At the foot of the page, where the keyboard rises, while a typed field has it: previous, next, Clear and Done.
    FocusScope {
        id: barScope

        width: parent.width
        height: typedBar.height
        anchors.bottom: parent.bottom
        z: 2
        visible: root.typedCell.length > 0

        TaskListAccessoryBar {
            id: typedBar

            accessory: fieldBar
            width: parent.width
        }
    }

    // A date cell's month calendar and a time cell's wheel (kinds 3 and 12), held here so that they stay open
    // while the row under them is made again with the value.
    function openPicker(rowId: string, index: int, kind: int, title: string) {
        if (kind === 3) {
            calendar.rowId = rowId
            calendar.controlIndex = index
            calendar.open()
        } else if (kind === 12) {
            timeWheel.rowId = rowId
            timeWheel.controlIndex = index
            timeWheel.title = title
            timeWheel.open()
        }
    }
    TaskControlCalendarSheet {
        id: calendar

        editor: root.editor
    }
    TaskControlTimeWheel {
        id: timeWheel

        editor: root.editor
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: root.detail.detailLoading
        progress: 0
        isSpining: true
    }
}
