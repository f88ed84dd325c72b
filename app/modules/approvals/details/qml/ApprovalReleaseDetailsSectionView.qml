pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ApprovalDetails

// The released shift and who releases it, with the reason.
Column {
    id: root

    required property approvalReleaseSection section

    spacing: 4

    Text {
        x: 20
        text: qsTranslate("Localizable", "Shift Released by")
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "medium")
    }
    KVDivider {
        x: 20
        width: root.width - 20
    }
    Row {
        x: 20
        width: root.width - 40
        spacing: 10

        SectionIconTile {
            icon: "ios7-icon-release-gray"
        }
        Column {
            id: info

            width: parent.width - 54

            Row {
                spacing: 5

                Text {
                    objectName: "releaseSectionName"
                    text: root.section.releasor
                    textFormat: Text.PlainText
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "medium")
                }
                WellnessStatusImageView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.section.wellnessIcon
                }
            }
            Text {
                text: root.section.date
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "medium")
            }
            Text {
                text: root.section.time
                textFormat: Text.PlainText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "medium")
            }
            Text {
                width: info.width
                wrapMode: Text.Wrap
                text: root.section.location
                textFormat: Text.PlainText
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                visible: root.section.positions !== ""
                width: info.width
                wrapMode: Text.Wrap
                text: root.section.positions
                textFormat: Text.PlainText
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                objectName: "releaseSectionReason"
                width: info.width
                wrapMode: Text.Wrap
                text: root.section.reason
                textFormat: Text.PlainText
                color: Theme.lightTextColor
                // The stand-in for a missing reason reads as such.
                font: Theme.font(Theme.body3, root.section.reasonGiven ? "regular" : "italic")
            }
            Item {
                width: info.width
                height: 9

                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }
}
