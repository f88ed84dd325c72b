pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The first step of a swap in the classic design: the user's shift, then the coworkers' shifts offered
// for it under day headers that stay on top while their rows scroll. A row opens the reason step.
Rectangle {
    id: root

    required property MyScheduleSwapWithViewModel viewModel
    // Tablets inset the whole content.
    readonly property int inset: root.width >= 700 ? 20 : 0

    objectName: "classicSwapShiftView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.navigationTitle
        leadingTitle: qsTr("Cancel")
        leadingName: "classicSwapCancel"
        onLeadingTapped: root.viewModel.close()
    }

    Column {
        id: head

        anchors.top: bar.bottom
        anchors.topMargin: root.inset
        x: root.inset
        width: parent.width - 2 * root.inset

        SwapHeaderView {
            title: qsTr("MY SHIFT TO SWAP")
        }
        SwapWithCell {
            objectName: "classicSwapMyShift"
            mine: true
            // The user's shift closes with a full-width divider above the candidates' header.
            showBottomDivider: true
            badged: true
            dayPart: root.viewModel.myShiftDayPart
            time: root.viewModel.myShiftTime
            jobInfo: root.viewModel.myShiftJobInfo
        }
        SwapHeaderView {
            title: qsTr("SELECT A SHIFT TO SWAP")
        }
        KVDivider {
            width: parent.width
        }
    }

    Rectangle {
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.inset
        x: root.inset
        width: parent.width - 2 * root.inset
        color: "white"

        Column {
            objectName: "classicSwapEmpty"
            visible: candidates.count === 0
            width: parent.width

            Text {
                width: parent.width
                padding: 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("No Shifts Available to Swap")
                color: Theme.lightTextColor
                font.family: Theme.font(Theme.body1, "regular").family
                font.pixelSize: Theme.font(Theme.body1, "regular").pixelSize
                font.italic: true
            }
            KVDivider {
                width: parent.width
            }
        }

        ListView {
            id: candidates

            // The day of the row at the top, which the pinned header names.
            readonly property string topDay: {
                const cell = candidates.itemAt(candidates.width / 2, candidates.contentY + 1) as CandidateRow
                return cell ? cell.row.day : ""
            }

            objectName: "classicSwapCandidates"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.viewModel.candidates

            delegate: CandidateRow {}
        }
        // The day of the rows under it stays on top while they scroll.
        SwapHeaderView {
            objectName: "classicSwapPinnedDay"
            visible: candidates.contentY > 0 && candidates.topDay !== ""
            color: "white"
            title: candidates.topDay
        }
    }

    // Over the list while the candidates load.
    Basic.BusyIndicator {
        objectName: "classicSwapCandidatesSpinner"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    component CandidateRow: Column {
        id: candidate

        required property swapCandidateRow row
        required property int index

        width: ListView.view ? ListView.view.width : 0

        SwapHeaderView {
            visible: candidate.row.firstOfDay
            color: "white"
            title: candidate.row.day
        }
        SwapWithCell {
            objectName: "classicSwapCandidate" + candidate.index
            badged: true
            dayPart: candidate.row.dayPart
            employeeName: candidate.row.owner
            time: candidate.row.time
            jobInfo: candidate.row.jobInfo
            onTapped: root.viewModel.choose(candidate.index)
        }
    }
}
