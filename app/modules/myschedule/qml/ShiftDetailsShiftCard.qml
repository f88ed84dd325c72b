pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One shift card of a day's details: header, badge and earnings, the facts, a note and the buttons.
// Its model decides everything; the buttons are off while a request of the card runs. A pick-up card,
// a pending pick-up among a day part's and each shift of a swap fold their facts away; a tap outside
// the buttons toggles them.
ContainerCard {
    id: root

    required property ShiftCardViewModel card
    // A pick-up, or a pending pick-up among others, has no bar beside its header; the user's own pending
    // pick-up has a grey one.
    readonly property bool barless: root.card.kind === ShiftCardViewModel.Pickup
                                    || root.card.kind === ShiftCardViewModel.CancelPickup
    readonly property bool expanded: root.card.expanded
    // A shift's header: its job large over its times and place, smaller while its card is folded. A swap's
    // shift and an empty day part lead with their day or name, the times large under it.
    readonly property bool dated: root.card.kind === ShiftCardViewModel.SwapShift
                                  || root.card.kind === ShiftCardViewModel.NoShift
    readonly property bool compact: !root.expanded
    // The bar beside the header: an outline for a shift that waits on a trade or an offer, grey for the
    // user's own pending pick-up, filled for a shift that is simply theirs.
    readonly property bool outlinedBar: root.card.kind === ShiftCardViewModel.SwapShift
                                        || root.card.kind === ShiftCardViewModel.CancelRelease
                                        || root.card.kind === ShiftCardViewModel.OfferedShift
    readonly property bool greyBar: root.card.kind === ShiftCardViewModel.CancelPickupSingle
    // The remainder's note and the other store's sentence and button sit in a panel under the card.
    readonly property bool panelled: root.card.kind === ShiftCardViewModel.RemainderShift
                                     || root.card.kind === ShiftCardViewModel.OtherStore
    // A pending pick-up among a day part's heads its card with its tag, the chevron beside it; the
    // other cards carry no tag of their own (the screen's title tag tells their state).
    readonly property bool tagged: root.card.kind === ShiftCardViewModel.CancelPickup
                                   && root.card.statusText.length > 0

    objectName: "shiftDetailsCard"
    implicitWidth: 360

    // A collapsible card opens and closes from a tap outside its buttons, the keyboard and a screen
    // reader: a button under the card's lines, which let every tap but their buttons' fall to it. A card
    // that does not fold offers no action at all.
    PlainButton {
        objectName: "shiftDetailsCardToggle"
        visible: root.card.collapsible
        width: body.width
        height: body.height
        text: root.card.timeInterval + ", " + (root.card.kind === ShiftCardViewModel.SwapShift
            || root.card.kind === ShiftCardViewModel.NoShift ? root.card.title : root.card.jobName)
        onClicked: root.card.toggleExpanded()
    }

    Column {
        id: body

        width: root.width - 2 * root.padding
        spacing: 16

        // The tag row of a pending pick-up among others: its tag, then the chevron.
        Item {
            objectName: "shiftDetailsCardTagRow"
            visible: root.tagged
            width: parent.width
            height: Math.max(status.height, 24)

            Rectangle {
                id: status

                objectName: "shiftDetailsCardStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: statusLabel.implicitWidth + 16
                height: statusLabel.implicitHeight + 6
                radius: height / 2
                color: Theme.sysColorSurfaceContainer

                Text {
                    id: statusLabel

                    anchors.centerIn: parent
                    text: root.card.statusText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body3, "medium", 0.4)
                }
            }
            ThemeIcon {
                objectName: "shiftDetailsCardTagChevron"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                rotation: root.expanded ? 180 : 0
                source: Theme.kvSymbol("expandMore")
            }
        }

        // Header: a thin bar beside the day line, the times and the job line.
        Item {
            width: parent.width
            height: headerText.implicitHeight

            Rectangle {
                objectName: "shiftDetailsCardBar"
                x: 10
                visible: !root.barless
                width: 4
                height: parent.height
                radius: 4
                color: root.outlinedBar ? "transparent" : root.greyBar ? Theme.sysColorSurfaceContainer
                                                                       : Theme.sysColorPrimary
                border.color: root.greyBar ? Theme.sysColorSurfaceContainer : Theme.sysColorPrimary
                border.width: 0.5
            }
            ThemeIcon {
                objectName: "shiftDetailsCardChevron"
                anchors.right: parent.right
                visible: root.card.collapsible && !root.tagged
                size: 24
                rotation: root.expanded ? 180 : 0
                source: Theme.kvSymbol("expandMore")

                Behavior on rotation {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }
            Column {
                id: headerText

                x: root.barless ? 0 : 26
                width: parent.width - x - (root.card.collapsible && !root.tagged ? 32 : 0)
                spacing: 4

                Text {
                    objectName: "shiftDetailsCardJob"
                    width: parent.width
                    visible: text.length > 0
                    text: root.dated ? root.card.title : root.card.jobName
                    wrapMode: root.dated ? Text.NoWrap : Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    elide: Text.ElideRight
                    color: Theme.sysColorOnSurface
                    font: root.dated ? Theme.font(Theme.body1, "regular")
                                     : root.compact ? Theme.font(Theme.body1, "medium", 0.15)
                                                    : Theme.font(Theme.head3, "medium")
                }
                Text {
                    objectName: "shiftDetailsCardTime"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    visible: text.length > 0
                    text: root.card.timeInterval
                    color: Theme.sysColorOnSurface
                    font: root.dated ? Theme.font(Theme.head3, "medium", 0.5)
                                     : root.compact ? Theme.font(Theme.body2, "regular", 0.25)
                                                    : Theme.font(Theme.body1, "regular", 0.5)
                }
                Text {
                    objectName: "shiftDetailsCardLocation"
                    width: parent.width
                    visible: text.length > 0
                    text: root.card.jobLine
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    elide: Text.ElideRight
                    color: Theme.sysColorOnSurfaceVariant
                    font: root.dated ? Theme.font(Theme.body1, "regular", 0.5)
                                     : root.compact ? Theme.font(Theme.body3, "regular", 0.4)
                                                    : Theme.font(Theme.body2, "regular", 0.25)
                }
            }
        }

        KVListView {
            objectName: "shiftDetailsCardPrimaryRows"
            width: parent.width
            visible: root.expanded && root.card.primaryRows.rowCount() > 0
            model: root.card.primaryRows
        }
        KVDivider {
            width: parent.width
            visible: root.expanded && root.card.secondaryRows.rowCount() > 0
        }
        KVListView {
            width: parent.width
            visible: root.expanded && root.card.secondaryRows.rowCount() > 0
            model: root.card.secondaryRows
        }

        // The earnings under the facts, whether folded or not.
        Flow {
            width: parent.width
            spacing: 8
            visible: root.card.earnings.length > 0

            // The earnings: a small grey rounded tag, never cut short.
            Rectangle {
                objectName: "shiftDetailsCardEarnings"
                visible: root.card.earnings.length > 0
                width: earningsLabel.implicitWidth + 8
                height: earningsLabel.implicitHeight
                radius: 4
                color: Theme.sysColorSurfaceContainer

                Text {
                    id: earningsLabel

                    anchors.centerIn: parent
                    text: root.card.earnings
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body2, "regular", 0.25)
                }
            }
        }

        // The shift's own note.
        Rectangle {
            objectName: "shiftDetailsCardNote"
            width: parent.width
            visible: noteText.text.length > 0 && !root.panelled
            height: noteText.implicitHeight + 32
            radius: 12
            color: Theme.sysColorAccentContainer

            Text {
                id: noteText

                x: 16
                y: 16
                width: parent.width - 32
                text: root.card.styledLine.length > 0 ? root.card.styledLine : root.card.note
                textFormat: root.card.styledLine.length > 0 ? Text.StyledText : Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: noteText.text.replace(/<[^>]*>/g, "")
                wrapMode: Text.Wrap
                color: Theme.sysColorOnSurfaceVariantLow
                font: Theme.font(Theme.body3, "medium", 0.4)
            }
        }

        KVDivider {
            width: parent.width
            visible: root.expanded && root.card.buttons.length > 0 && !root.panelled
        }
        Flow {
            id: buttonRow

            width: parent.width
            spacing: 8
            visible: root.card.buttons.length > 0 && !root.panelled

            Repeater {
                model: root.panelled ? [] : root.card.buttons

                delegate: StyledButton {
                    id: button

                    required property shiftCardButton modelData

                    objectName: "shiftCardAction" + button.modelData.action
                    text: button.modelData.title
                    enabled: !root.card.busy
                    opacity: enabled ? 1 : 0.5
                    buttonStyle: button.modelData.emphasis === ShiftCardViewModel.High ? high
                                 : button.modelData.emphasis === ShiftCardViewModel.Medium ? medium : cancel
                    onClicked: root.card.trigger(button.modelData.action)

                    HighEmphasisButtonStyle {
                        id: high
                    }
                    MediumEmphasisButtonStyle {
                        id: medium
                    }
                    CancelEmphasisButtonStyle {
                        id: cancel
                    }
                }
            }
        }
    }
}
