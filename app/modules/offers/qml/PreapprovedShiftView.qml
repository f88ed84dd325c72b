pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// The card of one pre-approved offer: job, time and location, the earnings tag and the two answers;
// a tap outside the buttons opens the shift's facts and a second one folds them again.
ContainerCard {
    id: root

    required property preapprovedOfferRow row
    property bool enabledActions: true
    property bool isExpanded: false
    // The store day the offer is on, as its list's title above it reads.
    property string dayTitle
    // What the answers act on, read with each: two offers of one job and time differ in their day.
    readonly property string shiftText: root.dayTitle.length > 0 ? root.dayTitle + ", " + root.row.timeInterval
                                                              : root.row.timeInterval

    signal acceptTapped(string shiftId)
    signal declineTapped(string shiftId)

    objectName: "preapprovedShiftCard_" + root.row.shiftId
    implicitWidth: 360

    // A tap outside the buttons, the keyboard and a screen reader fold and unfold the facts: a button
    // under the card's lines, which let every tap but their buttons' fall to it.
    PlainButton {
        objectName: "preapprovedShiftToggle"
        width: body.width
        height: body.height
        text: root.row.jobName + ", " + root.row.timeInterval
        onClicked: root.isExpanded = !root.isExpanded
    }

    Column {
        id: body

        width: root.width - 2 * root.padding
        spacing: 16

        Item {
            width: parent.width
            height: header.implicitHeight

            Column {
                id: header

                width: parent.width - 32
                spacing: 4

                // The card header's two size sets: the larger while the card is open.
                Text {
                    objectName: "preapprovedShiftJob"
                    width: parent.width
                    text: root.row.jobName
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.sysColorOnSurface
                    font: root.isExpanded ? Theme.font(Theme.head3, "medium") : Theme.font(Theme.body1, "medium", 0.15)
                }
                Text {
                    objectName: "preapprovedShiftTime"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    text: root.row.timeInterval
                    textFormat: Text.PlainText
                    color: Theme.sysColorOnSurface
                    font: root.isExpanded ? Theme.font(Theme.body1, "regular", 0.5) : Theme.font(Theme.body2, "regular", 0.25)
                }
                Text {
                    objectName: "preapprovedShiftLocation"
                    width: parent.width
                    visible: text.length > 0
                    text: root.row.locationName
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.sysColorOnSurfaceVariant
                    font: root.isExpanded ? Theme.font(Theme.body2, "regular", 0.25) : Theme.font(Theme.body3, "regular", 0.4)
                }
            }
            ThemeIcon {
                objectName: "preapprovedShiftChevron"
                anchors.right: parent.right
                size: 24
                rotation: root.isExpanded ? 180 : 0
                source: Theme.kvSymbol("expandMore")

                Behavior on rotation {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }
        }

        OfferFactsList {
            objectName: "preapprovedShiftPrimary"
            width: parent.width
            visible: root.isExpanded && root.row.primaryTitles.length > 0
            titles: root.row.primaryTitles
            texts: root.row.primaryTexts
            symbols: root.row.primarySymbols
        }
        KVDivider {
            width: parent.width
            visible: root.isExpanded && root.row.secondaryTitles.length > 0
        }
        OfferFactsList {
            width: parent.width
            visible: root.isExpanded && root.row.secondaryTitles.length > 0
            titles: root.row.secondaryTitles
            texts: root.row.secondaryTexts
            symbols: root.row.secondarySymbols
        }

        // The earnings: the small grey rounded tag of the shift cards, never cut short.
        Rectangle {
            objectName: "preapprovedShiftEarnings"
            visible: root.row.estimatedEarnings.length > 0
            width: earnings.implicitWidth + 8
            height: earnings.implicitHeight
            radius: 4
            color: Theme.sysColorSurfaceContainer

            Text {
                id: earnings

                anchors.centerIn: parent
                text: root.row.estimatedEarnings
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                textFormat: Text.PlainText
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.body2, "regular", 0.25)
            }
        }

        KVDivider {
            width: parent.width
            visible: root.isExpanded
        }
        Row {
            id: actions

            spacing: 8

            StyledButton {
                objectName: "preapprovedAccept_" + root.row.shiftId
                text: qsTranslate("Localizable", "Accept")
                Accessible.description: root.shiftText
                enabled: root.enabledActions
                buttonStyle: HighEmphasisButtonStyle {}
                onClicked: root.acceptTapped(root.row.shiftId)
            }
            StyledButton {
                objectName: "preapprovedDecline_" + root.row.shiftId
                text: qsTranslate("Localizable", "Decline")
                Accessible.description: root.shiftText
                enabled: root.enabledActions
                buttonStyle: MediumEmphasisButtonStyle {}
                onClicked: root.declineTapped(root.row.shiftId)
            }
        }
    }
}
