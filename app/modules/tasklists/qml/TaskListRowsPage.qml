pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// A task list on a phone: its summary over one line per row; a task row opens in the row editor.
Rectangle {
    id: root

    required property TaskListDetailController detail

    objectName: "taskListDetail"
    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
    }

    TaskListPageBar {
        id: detailBar

        width: parent.width
        title: root.detail.detailTitle
        backName: "taskListBackButton"
        moreName: "taskListMoreButton"
        onBack: root.detail.close()
        onMore: root.detail.openListMenu()
    }

    // Fixed above the rows, so the list's progress stays in sight while its rows scroll.
    TaskListSummaryHeader {
        id: detailSummary

        anchors.top: detailBar.bottom
        width: parent.width
        height: implicitHeight
        summary: root.detail.detailSummary
    }

    ListView {
        id: rowList

        objectName: "taskListRows"
        anchors.top: detailSummary.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: root.detail.taskRows
        // The shared problem-loading row, on top of the rows while the list is stale.
        readonly property ProblemLoadingPageCellModel problemCell: root.detail.problemLoadingCell
        readonly property bool showsProblem: root.detail.showsProblemLoading
        readonly property string problemRowName: "taskListProblemLoading"
        readonly property bool isPad: root.detail.isPad
        header: Qt.createComponent("TaskListProblemHeader.qml", Component.PreferSynchronous, rowList)
        delegate: TaskRowDelegate {
            width: ListView.view.width
            detail: root.detail
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        // A pull over the rows reads the list again.
        KVRefreshControlView {
            flickable: rowList
            updatedDate: root.detail.lastUpdated
            onRefresh: root.detail.reload()
        }
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: root.detail.detailLoading
        progress: 0
        isSpining: true
    }
}
