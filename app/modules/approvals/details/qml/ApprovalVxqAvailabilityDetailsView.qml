pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Approvals
import Kelvaro.ApprovalDetails

// The details of an availability change: who asks, from when and why; each weekday against the
// availability in force, the schedule thresholds, then "Approve" and "Deny".
Rectangle {
    id: root

    required property ApprovalVxqAvailabilityDetailsViewModel viewModel

    objectName: "approvalVxqAvailabilityDetailsView"
    color: "white"

    Component.onCompleted: root.viewModel.loadData()

    ApprovalDetailsBar {
        id: bar

        title: qsTranslate("Localizable", "Change Availability")
        showsBack: root.viewModel.offersBack
        onBack: root.viewModel.close()
    }
    Rectangle {
        id: header

        anchors.top: bar.bottom
        width: root.width
        height: headerRow.implicitHeight
        color: Theme.lightGrayBackgroundColor

        Row {
            id: headerRow

            x: 20
            spacing: 10

            SectionIconTile {
                anchors.verticalCenter: parent.verticalCenter
                icon: "ios7-icon-availability-gray"
            }
            Column {
                topPadding: 10
                bottomPadding: 10

                Text {
                    text: qsTranslate("Localizable", "Change Availability:")
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                Text {
                    objectName: "vxqAvailabilityName"
                    text: root.viewModel.fullName
                    textFormat: Text.PlainText
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "medium")
                }
                Text {
                    objectName: "vxqAvailabilityPeriod"
                    text: root.viewModel.effectiveDate
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "medium")
                }
                CaptionValueText {
                    spacing: 3
                    caption: qsTranslate("Localizable", "Created:")
                    value: root.viewModel.createdDate
                }
                CaptionValueText {
                    spacing: 3
                    width: header.width - 94
                    caption: qsTranslate("Localizable", "Reason:")
                    value: root.viewModel.reason
                }
            }
        }
    }
    Flickable {
        id: scroll

        objectName: "vxqAvailabilityScroll"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: root.width
        contentHeight: days.implicitHeight
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {
            objectName: "vxqAvailabilityScrollIndicator"
        }

        Column {
            id: days

            width: scroll.width

            Repeater {
                model: root.viewModel.isDaysViewShown ? root.viewModel.dayModels : null

                delegate: DayVxqAvailabilityCellView {
                    required property dayVxqAvailability row

                    width: days.width
                    day: row
                }
            }
            ThresholdSectionView {
                visible: root.viewModel.isThresholdViewShown
                width: days.width
                items: root.viewModel.thresholdItems
            }
        }
    }
    Column {
        id: footer

        anchors.bottom: parent.bottom
        width: root.width
        bottomPadding: 16

        KVDivider {
            width: footer.width
        }
        // Left as they are while a request runs: the app's busy indicator over the screen takes the taps.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 10
            spacing: 8

            ApprovalButton {
                objectName: "approveAvailabilityButton"
                text: qsTranslate("Localizable", "Approve")
                onClicked: root.viewModel.approveVxqAvailability()
            }
            ApprovalButton {
                objectName: "denyAvailabilityButton"
                text: qsTranslate("Localizable", "Deny")
                onClicked: root.viewModel.denyVxqAvailability()
            }
        }
    }
}
