pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Events

// One event: its title, the all-day mark, its start and end, its description; edit and delete for those
// who may change it.
Rectangle {
    id: root

    required property EventsDetailViewModel viewModel
    /** The form is open over the detail and shows the alerts itself. */
    property bool covered: false
    /** Shown beside the list (a tablet): nothing to close, and the screen shows the alerts. */
    property bool embedded: false

    objectName: "eventsDetail"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        // Beside a tablet's list the detail is titled with the day the event is listed under.
        title: root.embedded ? root.viewModel.detailDayTitle : qsTranslate("Localizable", "Events")
        leadingTitle: root.embedded ? "" : qsTranslate("Localizable", "Close")
        leadingName: "eventsDetailClose"
        trailingTitle: root.viewModel.canEdit ? qsTranslate("Localizable", "Edit") : ""
        trailingName: "eventsEditButton"
        trailingEnabled: root.viewModel.canEditDetail
        onLeadingTapped: root.viewModel.closeDetail()
        onTrailingTapped: root.viewModel.openEdit()
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 16
        x: 16
        width: parent.width - 32
        spacing: 8

        Row {
            width: parent.width
            spacing: 8

            Text {
                objectName: "eventsDetailTitle"
                width: parent.width - (lock.visible ? lock.width + 8 : 0)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.viewModel.detailTitle
                color: Theme.darkTextColor
                font: Theme.font(Theme.head4, "semibold")
            }
            Text {
                id: lock

                objectName: "eventsDetailLocked"
                visible: root.viewModel.detailLocked
                text: "\u{1F512}"
                font: Theme.font(Theme.body2, "regular")
            }
        }
        Text {
            visible: root.viewModel.detailAllDay
            text: qsTranslate("Localizable", "All Day").toUpperCase()
            color: Theme.brandColor
            font: Theme.font(Theme.body3, "semibold")
        }
        Text {
            id: detailStart

            objectName: "eventsDetailStart"
            readonly property var parts: root.viewModel.detailStartParts

            textFormat: Text.RichText
            text: parts.length === 2 ? SharedCells.styled(parts[0], detailStart.font, Theme.lightTextColor)
                                       + SharedCells.styled(parts[1], detailStart.font, Theme.darkTextColor) : ""
            font: Theme.font(Theme.body3, "regular")
            Accessible.name: root.viewModel.detailStart
        }
        Text {
            id: detailEnd

            objectName: "eventsDetailEnd"
            readonly property var parts: root.viewModel.detailEndParts

            textFormat: Text.RichText
            text: parts.length === 2 ? SharedCells.styled(parts[0], detailEnd.font, Theme.lightTextColor)
                                       + SharedCells.styled(parts[1], detailEnd.font, Theme.darkTextColor) : ""
            font: Theme.font(Theme.body3, "regular")
            Accessible.name: root.viewModel.detailEnd
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
        Text {
            objectName: "eventsDetailDescription"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.viewModel.detailDescription
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }

    StyledButton {
        objectName: "eventsDeleteButton"
        visible: root.viewModel.canEdit
        enabled: root.viewModel.canDeleteDetail && !root.viewModel.writeRequest.busy
        // A locked event keeps the button in its place, drawn as one that takes no tap.
        opacity: enabled ? 1 : 0.4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 360)
        text: qsTranslate("Localizable", "EventsCalendarDeleteThisOccurance")
        onClicked: root.viewModel.askDeleteDetail()
    }

    AlertView {
        presenter: root.covered || root.embedded ? null : root.viewModel.alerts
    }
}
