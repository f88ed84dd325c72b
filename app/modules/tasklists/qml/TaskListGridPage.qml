pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// A task list on a tablet: its name, business day and completion over a grid of all its rows, each task
// row edited in place; the probe's live reading shows while the list holds a temperature.
Rectangle {
    id: root

    required property TaskListsViewController controller

    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
    }

    TaskListPageBar {
        id: bar

        width: parent.width
        title: root.controller.detailTitle
        backName: "taskListBackButton"
        trailingText: root.controller.detailDate
        moreName: "taskListMoreButton"
        onMore: {
            grid.forceActiveFocus()
            root.controller.openListMenu()
        }
        onBack: {
            // A value being typed is committed before the list may close.
            grid.forceActiveFocus()
            root.controller.goBack()
        }
    }

    Rectangle {
        id: liveBanner

        objectName: "taskListLiveReadingBanner"
        anchors.top: bar.bottom
        width: parent.width
        height: root.controller.liveReading.length > 0 ? 32 : 0
        visible: height > 0
        color: Theme.kvBlueBrandColor

        Text {
            objectName: "taskListLiveReading"
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Live Reading") + ": " + root.controller.liveReading
            font: Theme.font(Theme.body2, "medium")
            color: "white"
        }
    }

    TaskListSummaryHeader {
        id: summary

        anchors.top: liveBanner.bottom
        width: parent.width
        height: implicitHeight
        summary: root.controller.detailSummary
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
        model: root.controller.gridRows
        delegate: TaskGridRowDelegate {
            width: ListView.view.width
            controller: root.controller
        }
        onWidthChanged: root.controller.setGridWidth(grid.width)
        Component.onCompleted: {
            root.controller.setGridWidth(grid.width)
            grid.showLinkedRow()
        }

        // A link's row goes to the top, as soon as the grid holds it.
        function showLinkedRow() {
            if (root.controller.linkedGridIndex >= 0)
                grid.positionViewAtIndex(root.controller.linkedGridIndex, ListView.Beginning)
        }

        Connections {
            target: root.controller

            function onLinkedRowChanged() {
                grid.showLinkedRow()
            }
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: root.controller.detailLoading
        progress: 0
        isSpining: true
    }
}
