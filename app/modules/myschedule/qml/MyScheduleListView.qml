pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The employee's weeks, 22 from the current one, as cards in one list that is pulled down to reload. The
// list loads once when it comes on screen (again after Retry) and asks for more weeks each time
// the scroll monitor sees scrolling stop; the error view takes its place when a load fails.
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

    // Whether the error view has been made: it is, the first time a load fails.
    property bool errorViewMade: false

    objectName: "myScheduleWeekListView"
    color: Theme.lightGrayBackgroundColor
    Component.onCompleted: root.errorViewMade = root.weeks.errorViewShown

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
            delegate: MyScheduleWeekCard {
                width: ListView.view.width
                weeks: root.weeks
            }

            ScrollIndicator.vertical: ScrollIndicator {}

            // The weeks on screen are reported when the user has stopped scrolling (dragged, flung or by
            // the wheel), as the monitor sees it: once a gesture, not once a frame.
            ScrollStatusMonitor {
                id: scrollMonitor

                objectName: "myScheduleWeekListScrollMonitor"
                moving: list.moving
                active: list.visible
                onIsScrollingChanged: if (!scrollMonitor.isScrolling) root.reportVisibleWeeks()
            }

            KVPullToRefresh {
                id: refresh

                objectName: "myScheduleWeekListPull"
                flickable: list
                onRefresh: root.weeks.pullToRefresh()
            }
        }
    }

    // A pull to refresh that failed: the weeks loaded before stay, and this says why over them (made only
    // while it shows).
    Repeater {
        model: root.weeks.refreshErrorText.length > 0 && !root.weeks.errorViewShown ? 1 : 0

        delegate: Rectangle {
            objectName: "myScheduleRefreshError"
            x: 16
            y: 8
            width: root.width - 32
            height: refreshErrorRow.implicitHeight + 24
            radius: 12
            color: Theme.sysColorErrorContainer
            z: 2

            Row {
                id: refreshErrorRow

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32
                spacing: 12

                Text {
                    objectName: "myScheduleRefreshErrorText"
                    width: parent.width - refreshErrorOk.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.weeks.refreshErrorText
                    wrapMode: Text.Wrap
                    color: Theme.sysColorOnErrorContainer
                    font: Theme.font(Theme.body2, "regular")
                }
                StyledButton {
                    id: refreshErrorOk

                    objectName: "myScheduleRefreshErrorOk"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("OK")
                    buttonStyle: MediumEmphasisButtonStyle {}
                    onClicked: root.weeks.clearRefreshError()
                }
            }
        }
    }

    // Made the first time a load fails, then kept, so that it fades out as it fades in; a list that
    // never fails never makes it.
    Repeater {
        model: root.errorViewMade ? 1 : 0

        delegate: MyScheduleListErrorView {
            id: errorView

            // Off until made, so that it fades in when it first comes.
            property bool entered: false

            width: root.width
            height: root.height
            opacity: errorView.entered && root.weeks.errorViewShown ? 1 : 0
            visible: opacity > 0
            onRetry: root.weeks.hideErrorView()
            Component.onCompleted: errorView.entered = true

            Behavior on opacity {
                NumberAnimation { duration: 500 }
            }
        }
    }

    Connections {
        target: root.weeks

        function onRefreshEnded() {
            refresh.finish()
        }
        // The list comes back when the error view goes, also when it never faded out entirely (Retry
        // tapped while the error view still fades in): it then starts at its top and loads.
        function onErrorViewShownChanged() {
            if (root.weeks.errorViewShown) {
                root.errorViewMade = true
                return
            }
            list.positionViewAtBeginning()
            root.weeks.loadIfNeeded()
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
