pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Events

// One row of the events list: a day's header (today's in blue), an event with its times, title and
// description (a lock on one the user may not change), or the day's no-events line.
Item {
    id: root

    required property eventsListRow row
    /** The event shown beside the list. */
    property bool selected: false
    property bool isPad: false
    /** The empty-list row of a day without events. */
    required property NoDataCellModel noEventsCell
    readonly property font headerFont: Theme.font(Theme.body3, "semibold")

    signal tapped(string id)

    objectName: row.kind === 0 ? "eventsDay_" + row.dayIndex
                : row.kind === 1 ? "eventsEvent_" + row.id : "eventsNoEvents_" + row.dayIndex
    // Headers and the no-events row take the shared heights; an event row is 58 points.
    implicitHeight: row.kind === 0 ? SharedCells.rowHeight(SharedCells.DateSectionHeaderView, isPad)
                    : row.kind === 2 ? SharedCells.rowHeight(SharedCells.NoDataCell, isPad) : 58

    // A day's header is the shared date header: the day, and today's word in blue.
    DateSectionHeaderView {
        visible: root.row.kind === 0
        anchors.fill: parent
        styledTitle: visible ? SharedCells.styled(root.row.title + (root.row.todayText !== "" ? " - " : ""),
                                                  root.headerFont, Theme.headerTextColor)
                               + SharedCells.styled(root.row.todayText, root.headerFont, Theme.blueTextColor)
                             : ""
    }

    Item {
        id: eventCell

        // The shared cells' selected background, under the lines while the event is pressed or shown.
        readonly property bool selected: tapArea.pressed || root.selected
        property Item selectedBackgroundView: null

        objectName: "eventsEventCell"
        visible: root.row.kind === 1
        anchors.fill: parent
        Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(eventCell, Theme.selectedRowColor)

        Rectangle {
            anchors.fill: parent
            z: -2
            color: "white"
        }
        Column {
            id: times

            x: 16
            width: 76
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                textFormat: Text.PlainText
                text: root.row.startText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "semibold")
            }
            Text {
                textFormat: Text.PlainText
                text: root.row.endText
                color: Theme.lightTextColor
                font: Theme.font(Theme.body4, "regular")
            }
        }
        Column {
            anchors.left: times.right
            anchors.right: lock.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.row.title
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "semibold")
            }
            Text {
                width: parent.width
                visible: text !== ""
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.row.detail
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
        Text {
            id: lock

            objectName: "eventsLocked_" + root.row.id
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.locked
            width: visible ? implicitWidth : 0
            text: "\u{1F512}"
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "regular")
        }
        // The event opens as a kit row over its lines, so a keyboard and a screen reader open it too.
        KVRowButton {
            id: tapArea

            anchors.fill: parent
            pressedColor: "transparent"
            text: root.row.title + ", " + root.row.startText + ", " + root.row.detail
            onClicked: root.tapped(root.row.id)
        }
    }

    // A day without events shows the shared empty-list row.
    NoDataCell {
        visible: root.row.kind === 2
        anchors.fill: parent
        model: root.noEventsCell
    }

    // The shared rows draw their own hairline.
    KVDivider {
        visible: root.row.kind === 1
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
