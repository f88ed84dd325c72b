pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The card a day part shows when the filter hides all its shifts to pick up: what happened, how to get
// them back, and a button that resets the filter. Centred in its row; without a handler of `resetTapped`
// the button does nothing.
Item {
    id: root

    /** "Reset filters" was tapped. */
    signal resetTapped()

    implicitHeight: card.height

    Rectangle {
        id: card

        objectName: "olderScheduleFilterCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, cardRow.implicitWidth + 32)
        height: cardRow.implicitHeight + 32
        radius: Theme.containerRadius
        color: Theme.sysColorSurfaceBright
        border.width: 1
        border.color: Theme.outlineVariantLight
        antialiasing: true

        Row {
            id: cardRow

            x: 16
            y: 16
            spacing: 16

            Column {
                id: texts

                anchors.verticalCenter: parent.verticalCenter
                // The column takes what the picture and the paddings leave of the row, at most its texts.
                width: Math.min(Math.max(title.implicitWidth, message.implicitWidth, reset.implicitWidth),
                                root.width - 32 - 16 - 100)
                spacing: 8

                Column {
                    width: parent.width
                    spacing: 8

                    Text {
                        id: title

                        objectName: "noShiftsFilterTitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: qsTranslate("Localizable", "No shifts match your filters")
                        font.family: Theme.font(Theme.body2, "medium").family
                        font.pixelSize: Theme.font(Theme.body2, "medium").pixelSize
                        font.weight: Theme.font(Theme.body2, "medium").weight
                        font.letterSpacing: 0.25
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        id: message

                        objectName: "noShiftsFilterMessage"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: qsTranslate("Localizable", "Try adjusting or resetting your filters to find more options.")
                        font.family: Theme.font(Theme.body3, "regular").family
                        font.pixelSize: Theme.font(Theme.body3, "regular").pixelSize
                        font.weight: Theme.font(Theme.body3, "regular").weight
                        font.letterSpacing: 0.25
                        color: Theme.sysColorOnSurface
                    }
                }
                // A text action, not a filled button.
                TextButton {
                    id: reset

                    objectName: "olderScheduleResetFilters"
                    horizontalPadding: 12
                    verticalPadding: 10
                    text: qsTranslate("Localizable", "Reset filters")
                    font: Theme.font(Theme.body2, "medium")
                    color: Theme.sysColorOnTertiaryContainer
                    onClicked: root.resetTapped()
                }
            }
            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 100
                source: Theme.kvSymbol("searching")
            }
        }
    }
}
