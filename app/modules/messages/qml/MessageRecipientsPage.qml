pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Messages

// The recipient chooser: whole schedules or single coworkers, with a search; Done hands the choice to the
// draft, Cancel drops it.
Rectangle {
    id: root

    required property MessagingRecipientsController controller

    objectName: "messageRecipients"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Recipients")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "recipientsCancelButton"
        trailingName: "recipientsDoneButton"
        onLeadingTapped: root.controller.cancel()
        onTrailingTapped: root.controller.done()
    }

    Column {
        id: top

        anchors.top: bar.bottom
        width: parent.width
        topPadding: 10
        spacing: 8

        SegmentedControlView {
            objectName: "recipientsSegments"
            visible: root.controller.offersSchedules
            x: 16
            width: parent.width - 32
            selectedItem: root.controller.segment
            items: [
                SegmentedControlItem {
                    asociatedId: 0
                    title: qsTranslate("Localizable", "Schedules")
                },
                SegmentedControlItem {
                    asociatedId: 1
                    title: qsTranslate("Localizable", "Staff")
                }
            ]
            onItemTapped: value => root.controller.segment = value
        }
        SearchBar {
            objectName: "recipientsSearch"
            width: parent.width
            text: root.controller.search
            onTextEdited: text => root.controller.search = text
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    ListView {
        objectName: "recipientsList"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.controller.rows
        delegate: KVCheckRow {
            id: rowItem

            required property messageRecipientRow row

            objectName: (rowItem.row.isSchedule ? "recipientSchedule_" : "recipientStaff_") + rowItem.row.key
            width: ListView.view.width
            height: rowItem.row.isSchedule ? 48 : 58
            color: "white"
            pressedColor: "#F2F2F7"
            text: rowItem.row.title
            chosen: rowItem.row.chosen
            onClicked: root.controller.toggleRow(rowItem.row.key, rowItem.row.isSchedule)

            MessageAvatar {
                id: avatar

                objectName: "recipientPhoto_" + rowItem.row.key
                visible: !rowItem.row.isSchedule
                x: 16
                width: 36
                anchors.verticalCenter: parent.verticalCenter
                initials: rowItem.row.initials
                photo: rowItem.row.photo
                photos: root.controller.photos
            }
            Column {
                anchors.left: rowItem.row.isSchedule ? parent.left : avatar.right
                anchors.leftMargin: rowItem.row.isSchedule ? 16 : 12
                anchors.right: parent.right
                anchors.rightMargin: 48
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: rowItem.row.title
                    elide: Text.ElideRight
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
                Text {
                    visible: text.length > 0
                    width: parent.width
                    text: rowItem.row.detail
                    elide: Text.ElideRight
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body4, "regular")
                }
            }
            Checkmark {
                checked: rowItem.row.chosen
            }
            KVDivider {
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 16
                color: Theme.outlineVariantLight
            }
        }
    }
}
