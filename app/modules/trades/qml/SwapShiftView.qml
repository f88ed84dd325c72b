pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The first step of a swap: the user's shift, then the coworkers' shifts offered for it by day, each
// with its own "Swap" button; an empty card while none are there. Once the user's card is scrolled 300
// points away, a summary of it stays over the list.
Rectangle {
    id: root

    required property MyScheduleSwapWithViewModel viewModel

    objectName: "swapShiftView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: qsTr("Swap Request")
        leadingName: "swapCancel"
        onLeadingTapped: root.viewModel.close()
    }

    Flickable {
        id: scroller

        // The summary shows from 300 points of scrolling on.
        readonly property bool myShiftViewVisible: -300 < -scroller.contentY

        objectName: "swapCandidatesScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            width: Math.min(parent.width - 32, 640)
            x: (parent.width - width) / 2
            y: 16
            spacing: 16

            Text {
                text: qsTr("My Shift to Swap")
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head5, "regular")
            }
            TradeShiftCard {
                objectName: "swapMyShiftCard"
                dateText: root.viewModel.myShiftDay
                timeText: root.viewModel.myShiftTime
                jobText: root.viewModel.myShiftJobLine
                earnings: root.viewModel.myShiftEarnings
            }
            Text {
                text: "⇅  " + qsTr("Select a Shift to Swap")
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head5, "regular")
            }
            Rectangle {
                objectName: "swapEmptyCard"
                visible: candidates.count === 0
                width: parent.width
                height: 88
                radius: 12
                color: Theme.sysColorSurfaceBright

                Column {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Text {
                        text: qsTr("No available swaps for your shift.")
                        color: Theme.sysColorOnSurface
                        font: Theme.font(Theme.body2, "medium")
                    }
                    Text {
                        text: qsTr("Check again later!")
                        color: Theme.sysColorOnSurface
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
            }
            Repeater {
                id: candidates

                model: root.viewModel.candidates

                delegate: Column {
                    id: candidate

                    required property swapCandidateRow row
                    required property int index

                    width: parent ? parent.width : 0
                    spacing: 8

                    Text {
                        visible: candidate.row.firstOfDay
                        topPadding: 4
                        text: candidate.row.day
                        color: Theme.sysColorOnSurface
                        font: Theme.font(Theme.body1, "regular")
                    }
                    Item {
                        width: parent.width
                        height: card.height

                        TradeShiftCard {
                            id: card

                            objectName: "swapCandidateCard" + candidate.index
                            ownShift: false
                            dateText: candidate.row.owner
                            timeText: candidate.row.time
                            jobText: candidate.row.jobLine
                            earnings: candidate.row.earnings
                        }
                        StyledButton {
                            objectName: "swapCandidate" + candidate.index
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 16
                            width: 84
                            text: qsTr("Swap")
                            onClicked: root.viewModel.choose(candidate.index)
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "swapStickyHeader"
        anchors.top: bar.bottom
        width: parent.width
        visible: !scroller.myShiftViewVisible

        Rectangle {
            width: parent.width
            height: stickyRow.implicitHeight + 32
            color: Theme.sysColorSurfaceContainerLow

            Row {
                id: stickyRow

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    source: Qt.resolvedUrl("icons/swap.svg")
                }
                Text {
                    objectName: "swapStickyHeaderText"
                    width: root.width - 32 - 32
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    text: root.viewModel.myShiftStickyHeaderDescription
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body1, "medium")
                }
            }
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariant
        }
    }

    // Over the list while the candidates load.
    Basic.BusyIndicator {
        objectName: "swapCandidatesSpinner"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
