pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One card of the classic My Shift section, drawn by its kind: a day part without a shift, the user's own
// shift with Release and Swap, an open shift to pick up, a shift offered with Accept and Reject, a shift in
// another store, or a pending trade as the trades' own card.
Item {
    id: root

    required property ShiftCardViewModel card
    property bool isPad: false
    readonly property bool isTrade: String(root.card.classicPage) !== ""
    readonly property int kind: root.card.kind

    objectName: "classicShiftCard"
    implicitHeight: root.isTrade ? trade.implicitHeight : plain.implicitHeight

    // The day part's 44-point square with its name in white.
    component DayPartSquare: Rectangle {
        id: square

        property string name
        property real corner: 0
        property int textSize: Theme.body2

        width: 44
        height: 44
        radius: square.corner
        color: "black"

        Text {
            anchors.centerIn: parent
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            // A long day-part name shrinks to fit the square.
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 7
            text: square.name
            color: "white"
            font: Theme.font(square.textSize, "regular")
        }
    }

    // A card's button: the kit's main button in the blue text colour.
    component CardButton: StyledButton {
        id: button

        property string imageName
        property int cardAction
        property color tint: Theme.blueTextColor

        objectName: "classicCardAction" + button.cardAction
        iconSource: button.imageName !== "" ? Qt.resolvedUrl("../icons/" + button.imageName + ".svg") : ""
        iconSize: 16
        enabled: !root.card.busy
        labelFont: Theme.font(Theme.body2, "regular")
        buttonStyle: KVMainButtonStyle {
            color: button.tint
            minHeight: 32
            minWidth: 160
        }
        onClicked: root.card.trigger(button.cardAction)
    }

    Column {
        id: plain

        visible: !root.isTrade
        width: root.width

        // A day part without a shift.
        Row {
            visible: root.kind === ShiftCardViewModel.NoShift
            x: 20
            topPadding: 20
            bottomPadding: 20
            spacing: 8

            DayPartSquare {
                anchors.verticalCenter: parent.verticalCenter
                name: root.card.title
                corner: 2
                textSize: Theme.body3
            }
            Text {
                objectName: "classicNotScheduled"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Not Scheduled")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "italic")
            }
        }

        // The user's own shift: its facts, then Release and Swap.
        Column {
            visible: root.kind === ShiftCardViewModel.Regular
            width: parent.width

            Row {
                x: 20
                topPadding: 20
                bottomPadding: 20
                width: parent.width - 40
                spacing: 8

                DayPartSquare {
                    name: root.card.dayPartName
                }
                Column {
                    width: parent.width - 52
                    spacing: 4

                    Row {
                        width: parent.width

                        Text {
                            objectName: "classicRegularTime"
                            width: Math.max(160, parent.width - (noteBadge.visible ? 16 : 0))
                            text: root.card.timeInterval
                            color: "black"
                            font: Theme.font(Theme.body1, "bold")
                        }
                        SchedulerAttributeBadge {
                            id: noteBadge

                            visible: root.card.note !== ""
                            letter: "N"
                            fill: "#C2E2CA"
                        }
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: root.card.classicJobInfo
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        visible: root.card.laborPositions !== ""
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: root.card.laborPositions
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        visible: root.card.mbpInfo !== ""
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: root.card.mbpInfo
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    KVDivider {
                        visible: root.card.mbpInfo !== ""
                        width: parent.width
                    }
                    Column {
                        objectName: "classicShiftNotes"
                        visible: root.card.note !== ""
                        width: parent.width

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Shift Notes")
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: root.card.note
                            color: "black"
                            font: Theme.font(Theme.body3, "regular")
                        }
                    }
                    KVDivider {
                        visible: root.card.note !== ""
                        width: parent.width
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                // The buttons stand 10 below the facts' own 20.
                topPadding: 10
                bottomPadding: 20

                CardButton {
                    text: qsTr("Release This Shift")
                    imageName: "pickup-template"
                    cardAction: ShiftCardViewModel.Release
                }
                CardButton {
                    text: qsTr("Swap This Shift")
                    imageName: "swap-template"
                    cardAction: ShiftCardViewModel.Swap
                }
            }
        }

        // An open shift the user may pick up, or a shift offered to the user.
        Column {
            visible: root.kind === ShiftCardViewModel.Offered || root.kind === ShiftCardViewModel.Pickup
            width: parent.width

            Row {
                objectName: "classicOfferFacts"
                x: 20
                topPadding: 20
                bottomPadding: 20
                width: parent.width - 40
                spacing: 8

                DayPartSquare {
                    name: root.card.dayPartName
                    color: Theme.darkTextColor
                }
                Column {
                    width: parent.width - 52
                    spacing: 2

                    Text {
                        text: root.kind === ShiftCardViewModel.Offered ? qsTr("Offered Shift") : root.card.ownerTitle
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    Text {
                        text: root.card.timeInterval
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                    Text {
                        objectName: "classicOpenShiftJob"
                        // An open shift keeps its job line, empty too, so its button stands where it always does.
                        visible: root.kind === ShiftCardViewModel.Pickup || root.card.classicJobInfo !== ""
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: root.card.classicJobInfo
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 18
                topPadding: 10
                bottomPadding: 20

                Repeater {
                    model: root.kind === ShiftCardViewModel.Offered || root.kind === ShiftCardViewModel.Pickup
                           ? root.card.buttons : []

                    delegate: CardButton {
                        required property shiftCardButton modelData
                        readonly property bool pickup: modelData.action === ShiftCardViewModel.PickUp

                        // The classic card names its pick-up in its own words, with its icon.
                        text: pickup ? qsTr("Pickup Shift") : modelData.title
                        imageName: pickup ? "pickup-template" : ""
                        tint: pickup ? Theme.brandColor : Theme.blueTextColor
                        cardAction: modelData.action
                    }
                }
            }
        }

        // The user's shift in another store: no action here, only the hint to switch stores.
        Column {
            objectName: "classicOtherStoreCard"
            visible: root.kind === ShiftCardViewModel.OtherStore
            width: parent.width

            Row {
                x: 20
                topPadding: 20
                bottomPadding: 20
                width: parent.width - 40
                spacing: 8

                DayPartSquare {
                    name: root.card.dayPartName
                }
                Column {
                    id: otherStoreLines

                    width: parent.width - 52

                    Repeater {
                        model: [qsTr("Scheduled in Another Store"), root.card.clientName, root.card.timeInterval,
                            root.card.classicJobInfo]

                        delegate: Text {
                            required property string modelData

                            visible: modelData !== ""
                            width: otherStoreLines.width
                            wrapMode: Text.Wrap
                            text: modelData
                            color: Theme.redTextColor
                            font: Theme.font(Theme.body2, "regular")
                        }
                    }
                }
            }
            KVDivider {
                x: 20
                width: parent.width - 20
            }
            Text {
                objectName: "classicSwitchStoresHint"
                x: 20
                topPadding: 15
                bottomPadding: 15
                text: qsTr("Switch Stores to Release or Swap")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "italic")
            }
        }
    }

    // A pending release, pick-up or swap: the trades' own card over its model.
    Loader {
        id: trade

        width: root.width
        active: root.isTrade
        Component.onCompleted: trade.load()
        onActiveChanged: trade.load()

        function load() {
            if (trade.active)
                trade.setSource(root.card.classicPage, {viewModel: root.card.classicModel})
        }
    }
}
