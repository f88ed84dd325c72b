pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ApprovalDetails

// One side of a swap: who, the shift, the hours, the cost change, alerts and the neighbouring shifts,
// under the overlap banner; the rules warning closes it when the swap breaks them.
Column {
    id: root

    required property approvalSwapSection section
    // The older screens name the hours under their own key and draw each hours caption's last character as
    // its value.
    property string hoursScheduledCaption: qsTranslate("Localizable", "Hours Scheduled: ")
    property bool captionTailsStyled: false

    spacing: 4

    Text {
        x: 20
        text: root.section.heading
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "medium")
    }
    OverlapInfoBanner {
        width: root.width
        text: root.section.overlapInfo
    }
    Row {
        x: 20
        width: root.width - 40
        spacing: 10

        SectionIconTile {
            icon: "ios7-icon-swap-gray"
        }
        Column {
            id: info

            width: parent.width - 54

            Row {
                spacing: 5

                Text {
                    objectName: "swapSectionName"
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
            CaptionValueText {
                objectName: "swapSectionHoursScheduled"
                width: info.width
                caption: root.hoursScheduledCaption
                tailStyled: root.captionTailsStyled
                value: root.section.hoursScheduled
                valueColor: root.section.hoursScheduledOverdue ? Theme.redTextColor : Theme.darkTextColor
            }
            CaptionValueText {
                objectName: "swapSectionHoursWithShift"
                width: info.width
                caption: qsTranslate("Localizable", "With Pickup Shift: ")
                tailStyled: root.captionTailsStyled
                value: root.section.projectedHoursWithShift
                valueColor: root.section.projectedHoursWithShiftOverdue ? Theme.redTextColor : Theme.darkTextColor
            }
            CaptionValueText {
                objectName: "swapSectionCost"
                visible: root.section.costChange !== ""
                width: info.width
                caption: qsTranslate("Localizable", "Total Cost change to shift: ")
                value: root.section.costChange
                valueColor: root.section.costRises ? Theme.redTextColor : Theme.greenTextColor
            }
            CaptionValueText {
                visible: root.section.alerts !== ""
                width: info.width
                caption: qsTranslate("Localizable", "Alerts: ")
                value: root.section.alerts
                valueColor: Theme.redTextColor
            }
            CaptionValueText {
                width: info.width
                caption: qsTranslate("Localizable", "Previous Shift: ")
                value: root.section.previousShiftInfo
            }
            CaptionValueText {
                width: info.width
                caption: qsTranslate("Localizable", "Next Shift: ")
                value: root.section.nextShiftInfo
            }
            Item {
                visible: root.section.isInitiator
                width: info.width
                height: 9

                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }
    RulesViolationWarningView {
        visible: root.section.violationRulesBroken
        x: 20
        width: root.width - 40
    }
}
