pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails

// One employee who picked the released shift up, with that pick-up's own approve and deny buttons while
// it is still open, or the denial once decided.
Column {
    id: root

    required property approvalPickupSection section
    // Its place in the list, which names its buttons.
    property int position
    // The rule warning's text: the newer screens read a pick-up's breach as the swap's.
    property string ruleWarning: qsTranslate("Localizable",
                                             "This swap breaks rules for time-between shifts and may result in penalty pay if approved.")
    property bool busy
    // The caption of the day the shift was picked up: the older screens name it the request's day.
    property string pickedUpCaption: qsTranslate("Localizable", "Picked Up: ")
    // The older screens name the hours under their own key and draw the last character of the pick-up's and
    // the hours' captions as their values.
    property string hoursScheduledCaption: qsTranslate("Localizable", "Hours Scheduled: ")
    property bool captionTailsStyled: false

    signal approveTapped()
    signal denyTapped()

    spacing: 4

    Text {
        x: 20
        text: qsTranslate("Localizable", "Shift Picked Up by")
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
            icon: "ios7-icon-pickup-gray"
        }
        Column {
            id: info

            width: parent.width - 54

            Row {
                spacing: 5

                Text {
                    objectName: "pickupSectionName"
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
            CaptionValueText {
                objectName: "pickupSectionPickedUp"
                width: info.width
                caption: root.pickedUpCaption
                tailStyled: root.captionTailsStyled
                value: root.section.date
            }
            CaptionValueText {
                objectName: "pickupSectionHoursScheduled"
                width: info.width
                caption: root.hoursScheduledCaption
                tailStyled: root.captionTailsStyled
                value: root.section.hoursScheduled
                valueColor: root.section.hoursScheduledOverdue ? Theme.redTextColor : Theme.darkTextColor
            }
            CaptionValueText {
                objectName: "pickupSectionHoursWithShift"
                width: info.width
                caption: qsTranslate("Localizable", "With Pickup Shift: ")
                tailStyled: root.captionTailsStyled
                value: root.section.projectedHoursWithShift
                valueColor: root.section.projectedHoursWithShiftOverdue ? Theme.redTextColor : Theme.darkTextColor
            }
            Text {
                visible: root.section.deniedLine !== ""
                text: root.section.deniedLine
                textFormat: Text.PlainText
                color: Theme.redTextColor
                font: Theme.font(Theme.body3, "medium")
            }
            CaptionValueText {
                objectName: "pickupSectionCost"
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
        }
    }
    RulesViolationWarningView {
        objectName: "pickupRulesWarning" + root.position
        message: root.ruleWarning
        visible: root.section.violationRulesBroken
        x: 20
        width: root.width - 40
    }
    Row {
        visible: root.section.isOpen
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 6
        bottomPadding: 6
        spacing: 8

        ApprovalButton {
            objectName: "approvePickupButton" + root.position
            text: qsTranslate("Localizable", "Approve Pickup")
            enabled: !root.busy
            onClicked: root.approveTapped()
        }
        ApprovalButton {
            objectName: "denyPickupButton" + root.position
            text: qsTranslate("Localizable", "Deny Pickup")
            enabled: !root.busy
            onClicked: root.denyTapped()
        }
    }
}
