pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// The reason of a pick-up, for both designs: "Done" sends it once the text is not empty. The new
// design shows a placeholder; the classic one draws the typed text in the secondary colour. The field
// has the keyboard as soon as the screen shows.
Rectangle {
    id: root

    required property MySchedulePickupViewModel viewModel

    objectName: "pickupShiftReasonView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.isNewDesign ? qsTr("Pick up Shift") : qsTr("Pickup Shift Reason")
        leadingName: "pickupCancel"
        trailingName: "pickupDone"
        trailingTitle: qsTr("Done")
        trailingEnabled: root.viewModel.canSend && !root.viewModel.busy
        onLeadingTapped: root.viewModel.close()
        onTrailingTapped: root.viewModel.sendPickup()
    }

    OverlapBanner {
        id: overlap

        objectName: "overlapBanner"
        anchors.top: bar.bottom
        title: root.viewModel.overlapText
    }

    Column {
        anchors.top: overlap.bottom
        anchors.topMargin: 16
        width: Math.min(parent.width - 32, 640)
        x: (parent.width - width) / 2
        spacing: 12

        Text {
            objectName: "pickupShiftOwner"
            width: parent.width
            text: root.viewModel.title
            visible: text !== ""
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.head5, "regular")
            elide: Text.ElideRight
        }
        TradeShiftCard {
            objectName: "pickupShiftCard"
            ownShift: false
            dateText: root.viewModel.dateText
            timeText: root.viewModel.timeInterval
        }
        ReasonEditor {
            id: reason

            objectName: "pickupReason"
            placeholder: root.viewModel.isNewDesign ? qsTr("Please enter a pick up reason") : ""
            textColor: root.viewModel.isNewDesign ? Theme.sysColorOnSurface : Theme.sysColorOnSurfaceVariant
            text: root.viewModel.reasonText
            onEdited: text => root.viewModel.reasonText = text
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    // The screen is there to type the reason: the keyboard opens with it, once it stands in its window.
    Timer {
        running: true
        interval: 0
        onTriggered: reason.focusField()
    }
}
