pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The employee's weeks, 22 from the current one, as cards in one list that is pulled down to reload. The
// list loads once when it comes on screen (again after Retry) and asks for more weeks each time
// scrolling stops; the error view takes its place when a load fails.
Rectangle {
    id: root

    required property MyScheduleWeeksModel weeks

    // The largest week id among the cards on screen; -1 before any is laid out.
    function lastVisibleWeek(): int {
        for (let y = list.height - 1; y >= 0; y -= 8) {
            const row = list.indexAt(list.width / 2, list.contentY + y)
            if (row >= 0)
                return row
        }
        return -1
    }

    function reportVisibleWeeks() {
        const row = root.lastVisibleWeek()
        if (row >= 0)
            root.weeks.dynamicLoad(row)
    }

    objectName: "myScheduleWeekListView"
    color: Theme.lightGrayBackgroundColor

    Item {
        id: listBranch

        objectName: "myScheduleWeekListBranch"
        anchors.fill: parent
        opacity: root.weeks.errorViewShown ? 0 : 1
        visible: opacity > 0
        // Each time the list comes back on screen it loads, unless a load was started already.
        onVisibleChanged: if (visible) root.weeks.loadIfNeeded()
        Component.onCompleted: if (visible) root.weeks.loadIfNeeded()

        Behavior on opacity {
            NumberAnimation { duration: 500 }
        }

        ListView {
            id: list

            objectName: "myScheduleWeekList"
            anchors.fill: parent
            model: root.weeks
            bottomMargin: 16
            boundsBehavior: Flickable.DragOverBounds
            cacheBuffer: 600
            header: Item {
                width: list.width
                height: refresh.state === RefreshController.Loading ? 68 : 0

                KVRefreshView {
                    anchors.centerIn: parent
                    visible: parent.height > 0
                    progress: 0
                    isSpining: refresh.state === RefreshController.Loading
                }
            }
            delegate: MyScheduleWeekCard {
                width: ListView.view.width
                weeks: root.weeks
            }
            onMovementEnded: root.reportVisibleWeeks()

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // The pull header above the first card while the list is pulled down.
        KVRefreshView {
            objectName: "myScheduleWeekListPullHeader"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(0, -list.verticalOvershoot - height) / 2
            visible: refresh.state !== RefreshController.Loading && list.verticalOvershoot < 0
            progress: refresh.state === RefreshController.Primed ? 1 : refresh.progress
            isSpining: false
        }

        RefreshController {
            id: refresh

            threshold: 68
            pullDistance: Math.max(0, -list.verticalOvershoot)
            onRefreshRequested: root.weeks.pullToRefresh()
        }
    }

    MyScheduleListErrorView {
        anchors.fill: parent
        opacity: root.weeks.errorViewShown ? 1 : 0
        visible: opacity > 0
        onRetry: root.weeks.hideErrorView()

        Behavior on opacity {
            NumberAnimation { duration: 500 }
        }
    }

    Connections {
        target: root.weeks

        function onRefreshEnded() {
            refresh.finishRefresh()
        }
        function onScrollToWeekIdChanged() {
            const week = root.weeks.scrollToWeekId
            if (week < 0)
                return
            if (week < list.count)
                list.positionViewAtIndex(week, ListView.Beginning)
            root.weeks.scrollToWeekId = -1
        }
    }
}
