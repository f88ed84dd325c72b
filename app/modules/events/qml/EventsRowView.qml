pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Events

// One row of the events list: a day's header (today's in blue), an event with its times, title and
// description (a lock on one the user may not change), or the day's no-events line.
Item {
    id: root

    required property eventsListRow row
    /** The event shown beside the list. */
    property bool selected: false

    signal tapped(string id)

    objectName: row.kind === 0 ? "eventsDay_" + row.dayIndex
                : row.kind === 1 ? "eventsEvent_" + row.id : "eventsNoEvents_" + row.dayIndex
    implicitHeight: row.kind === 0 ? 34 : 58

    Rectangle {
        visible: root.row.kind === 0
        anchors.fill: parent
        color: Theme.lightGrayBackgroundColor

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.row.title + (root.row.todayText !== "" ? " - " : "")
            color: Theme.headerTextColor
            font: Theme.font(Theme.body3, "semibold")

            Text {
                anchors.left: parent.right
                textFormat: Text.PlainText
                text: root.row.todayText
                color: Theme.blueTextColor
                font: parent.font
            }
        }
    }

    Item {
        visible: root.row.kind === 1
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: tapArea.pressed || root.selected ? Theme.selectedRowColor : "white"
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

    Row {
        visible: root.row.kind === 2
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            text: "\u{1F4C5}"
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "regular")
        }
        Text {
            textFormat: Text.PlainText
            text: root.row.title
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "italic")
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
