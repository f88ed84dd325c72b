pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// A swap: the user's shift on top, the swapping-with line, then the coworker's shift or each request.
Column {
    id: root

    required property ShiftCardViewModel card

    objectName: "shiftDetailsSwapCard"
    spacing: 24

    // The user's own shift, when this is a swap card.
    Repeater {
        model: root.card.ownPart ? 1 : 0

        delegate: ShiftDetailsShiftCard {
            width: root.width
            card: root.card.ownPart
        }
    }
    Row {
        spacing: 8

        ThemeIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            source: Theme.kvSymbol("swapVert")
        }
        Text {
            objectName: "shiftDetailsSwappingWith"
            anchors.verticalCenter: parent.verticalCenter
            text: root.card.swappingWith
            color: Theme.sysColorOnSurface
            // A name is set off in medium; "You Have Several Requests" names nobody and stays regular.
            font: Theme.font(Theme.body1, root.card.otherParts.length > 1 ? "regular" : "medium")
        }
    }
    Repeater {
        model: root.card.otherParts

        delegate: Column {
            id: request

            required property ShiftCardViewModel modelData

            width: root.width
            spacing: 24

            // The day heading above the first request of each day.
            Text {
                objectName: "shiftDetailsSwapSection"
                visible: request.modelData.sectionTitle.length > 0
                width: request.width
                text: request.modelData.sectionTitle
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.body1, "medium")
            }
            ShiftDetailsShiftCard {
                width: request.width
                card: request.modelData
            }
        }
    }
}
