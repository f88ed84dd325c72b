pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Roster

// The day's list, pulled down to reload the day from the server.
Item {
    id: root

    required property RosterMasterListViewController controller

    ListView {
        id: list

        objectName: "rosterList"
        anchors.fill: parent
        model: root.controller.listModel
        boundsBehavior: Flickable.DragOverBounds
        cacheBuffer: 800
        bottomMargin: 16
        readonly property bool reloading: refresh.state === RefreshController.Loading

        // While a pull reload runs the rows rest a spinner's height lower: a margin, not a list header.
        topMargin: reloading ? refresh.threshold : 0
        onReloadingChanged: {
            if (dragging || (!reloading && contentY >= originY))
                return
            settle.to = reloading ? originY - refresh.threshold : originY
            settle.restart()
        }
        delegate: RosterListDelegate {
            width: ListView.view.width
            controller: root.controller
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        // A row opened or closed comes to the list's middle, as far as the list's ends allow.
        function centre(key: string) {
            const index = root.controller.listModel.indexOfKey(key)
            if (index < 0)
                return
            list.forceLayout()
            const from = list.contentY
            list.positionViewAtIndex(index, ListView.Center)
            const to = list.contentY
            list.contentY = from
            if (Math.abs(to - from) < 1)
                return
            centring.to = to
            centring.restart()
        }

        NumberAnimation {
            id: centring

            objectName: "rosterListCentring"
            target: list
            property: "contentY"
            duration: 250
            easing.type: Easing.InOutQuad
        }

        NumberAnimation {
            id: settle

            target: list
            property: "contentY"
            duration: 250
            easing.type: Easing.OutCubic
        }
    }

    KVRefreshView {
        objectName: "rosterListLoadingHeader"
        anchors.horizontalCenter: parent.horizontalCenter
        y: list.originY - list.contentY - (refresh.threshold + height) / 2
        visible: list.reloading && y > -height
        progress: 0
        isSpining: true
    }

    KVRefreshView {
        objectName: "rosterListPullHeader"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, refresh.pullDistance - height) / 2
        visible: !list.reloading && !settle.running && refresh.pullDistance > 0
        progress: refresh.state === RefreshController.Primed ? 1 : refresh.progress
        isSpining: false
    }

    RefreshController {
        id: refresh

        threshold: 68
        pullDistance: Math.max(0, list.originY - list.contentY)
        onRefreshRequested: root.controller.pullToRefresh()
    }

    Connections {
        target: root.controller

        function onLoadFinished() {
            refresh.finishRefresh()
        }

        function onRowToggled(key: string) {
            list.centre(key)
        }
    }
}
