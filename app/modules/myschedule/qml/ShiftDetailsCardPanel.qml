pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The accent panel under a card: what the released part of a kept shift waits for, or, for a shift in
// another store, the sentence naming that store and "Switch Stores". No shadow and no border: it reads
// as a note about the card above, not as a card of its own.
Rectangle {
    id: root

    required property ShiftCardViewModel card
    readonly property bool otherStore: root.card.kind === ShiftCardViewModel.OtherStore
    /** The cards that draw their note here rather than in themselves. */
    readonly property bool applies: root.otherStore || root.card.kind === ShiftCardViewModel.RemainderShift

    objectName: "shiftDetailsCardPanel"
    implicitHeight: panelColumn.implicitHeight + 32
    radius: 12
    color: Theme.sysColorAccentContainer

    Column {
        id: panelColumn

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        Text {
            objectName: "shiftDetailsCardPanelText"
            width: parent.width
            text: root.card.styledLine.length > 0 ? root.card.styledLine : root.card.note
            textFormat: root.card.styledLine.length > 0 ? Text.StyledText : Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.sysColorOnSurfaceVariantLow
            font: Theme.font(Theme.body3, "medium", 0.4)
        }
        Repeater {
            model: root.otherStore ? root.card.buttons : []

            delegate: StyledButton {
                id: button

                required property shiftCardButton modelData

                objectName: "shiftCardAction" + button.modelData.action
                width: panelColumn.width
                text: button.modelData.title
                iconSource: Theme.kvSymbol("store")
                iconSize: 18
                enabled: !root.card.busy
                buttonStyle: HighEmphasisButtonStyle {
                    fullWidth: true
                }
                onClicked: root.card.trigger(button.modelData.action)
            }
        }
    }
}
