pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UICore
import Kelvaro.Roster

// The day's list, pulled down (the shell's older pull) to reload the day from the server.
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

        // The list is pulled as the other table lists of the shell are: the arrow and the last load's date in
        // the gap above the rows, a reload once the finger lifts 60 points down.
        KVRefreshControlView {
            flickable: list
            updatedDate: root.controller.lastUpdated
            onRefresh: root.controller.pullToRefresh()
        }
    }

    Connections {
        target: root.controller

        function onRowToggled(key: string) {
            list.centre(key)
        }
    }
}
