pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// One line of a task list on a phone: a heading, an instruction, or a task row with its values, its
// state and a mark when a value is out of range or a follow-up is open.
Rectangle {
    id: root

    required property taskListRowSummary row
    required property TaskListDetailController detail

    readonly property bool isTask: root.row.kind === "taskRow"
    readonly property bool isHeading: root.row.kind === "header" || root.row.kind === "subheader"

    objectName: "taskRow " + root.row.rowId
    height: root.isTask ? 64 : (root.isHeading ? 40 : 48)
    color: root.isHeading ? Theme.lightGrayBackgroundColor : "white"

    // A task row opens as a kit row under its lines, so a keyboard and a screen reader open it too.
    KVRowButton {
        anchors.fill: parent
        visible: root.isTask
        pressedColor: "transparent"
        text: root.row.title + ", " + root.row.status + (root.row.summary.length > 0 ? ", " + root.row.summary : "")
        onClicked: root.detail.openTaskRow(root.row.rowId)
    }

    Rectangle {
        id: state

        visible: root.isTask
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 11
        color: root.row.status === "Complete" ? Theme.kvBlueBrandColor : "transparent"
        border.width: root.row.status === "Complete" ? 0 : 1.5
        border.color: root.row.status === "Incomplete" ? Theme.orangeBackgroundColor : Theme.lightTextColor

        ThemeIcon {
            anchors.centerIn: parent
            size: 12
            visible: root.row.status === "Complete"
            source: Theme.tinted(Theme.symbol("checkmark"), "white")
        }
    }

    Column {
        anchors.left: root.isTask ? state.right : parent.left
        anchors.leftMargin: 16
        anchors.right: marks.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            width: parent.width
            text: root.row.title
            elide: Text.ElideRight
            wrapMode: root.row.kind === "instruction" ? Text.WordWrap : Text.NoWrap
            maximumLineCount: 2
            font: Theme.font(root.isHeading ? Theme.body2 : Theme.body1, root.isHeading ? "bold" : (root.isTask ? "medium" : "regular"))
            color: root.row.kind === "instruction" ? Theme.lightTextColor : Theme.darkTextColor
        }
        Text {
            objectName: "taskRowSummary " + root.row.rowId
            width: parent.width
            visible: root.isTask
            text: root.row.summary
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: root.row.outOfRange ? Theme.redTextColor : Theme.lightTextColor
        }
    }

    Row {
        id: marks

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            objectName: "taskRowFollowUpMark " + root.row.rowId
            visible: root.row.hasFollowUp
            width: 10
            height: 10
            radius: 5
            color: Theme.redBackgroundColor
        }
        ThemeIcon {
            visible: root.isTask
            size: 14
            source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.lightTextColor)
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
