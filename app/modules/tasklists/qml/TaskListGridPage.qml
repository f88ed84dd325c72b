pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// A task list on a tablet: its name, business day and completion over a grid of all its rows, each task
// row edited in place; the probe's live reading shows while the list holds a temperature.
Rectangle {
    id: root

    required property TaskListDetailController detail
    required property TaskListTaskRowController editor

    color: Theme.lightGrayBackgroundColor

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
        height: root.detail.liveReading.length > 0 ? 32 : 0
        visible: height > 0
        color: Theme.kvBlueBrandColor

        Text {
            objectName: "taskListLiveReading"
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Live Reading") + ": " + root.detail.liveReading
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
        // Rows are made as they scroll into view and given back when they leave it.
        reuseItems: true
        model: root.detail.gridRows
        delegate: TaskGridRowDelegate {
            width: ListView.view.width
            editor: root.editor
            detail: root.detail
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
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: root.detail.detailLoading
        progress: 0
        isSpining: true
    }
}
