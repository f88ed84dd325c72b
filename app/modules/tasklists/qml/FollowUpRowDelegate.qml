pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// A bucket's heading, its empty line, or one follow-up: its tick, subject, assignee, due time with the
// overdue mark, status, task list and task, and its status and delete actions.
Rectangle {
    id: root

    required property followUpListRow row
    required property TaskListFollowUpsController followUps

    readonly property bool isFollowUp: root.row.kind === "followUp"
    readonly property bool complete: root.row.status === 2
    // The tablet marks the follow-up its detail shows.
    readonly property bool selected: root.isFollowUp && root.followUps.sideBySide
                                     && root.followUps.selectedKey === root.row.key
    // The shared cells' selected background, drawn under the follow-up's lines while it is marked.
    property Item selectedBackgroundView: null

    objectName: root.isFollowUp ? "followUpRow " + root.row.key
                                : (root.row.kind === "header" ? "followUpBucket " : "followUpEmpty ") + root.row.key
    height: root.row.kind === "header" ? 44 : root.row.kind === "empty" ? 50 : Math.max(127, info.implicitHeight + 24)
    // A follow-up's white lies under the selected background, as in the shared cells.
    color: root.row.kind === "header" ? Theme.lightGrayBackgroundColor : "transparent"
    Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(root, Theme.selectedRowColor)

    Rectangle {
        anchors.fill: parent
        z: -2
        visible: root.row.kind !== "header"
        color: "white"
    }

    Text {
        visible: root.row.kind !== "followUp"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.title
        font: Theme.font(Theme.body2, root.row.kind === "header" ? "bold" : "regular")
        color: root.row.kind === "header" ? Theme.darkTextColor : Theme.lightTextColor
    }

    // The row opens its detail; the tick and the buttons above it take their own taps.
    KVRowButton {
        anchors.fill: parent
        visible: root.isFollowUp
        pressedColor: "transparent"
        text: root.row.taskName + ", " + root.row.statusText + ", " + root.row.dueText
        onClicked: root.followUps.selectFollowUp(root.row.key)
    }

    Rectangle {
        id: tick

        objectName: "followUpTick " + root.row.key
        visible: root.isFollowUp
        x: 14
        y: 16
        width: 26
        height: 26
        radius: 13
        border.width: 2
        border.color: root.complete ? Theme.blueTextColor : Theme.lightTextColor
        color: root.complete ? Theme.blueTextColor : "white"

        Text {
            anchors.centerIn: parent
            visible: root.complete
            text: "\u2713"
            font: Theme.font(Theme.body2, "bold")
            color: "white"
        }
        // A real check box over the drawn one (and a finger's width around it): a tap, the keyboard and a
        // screen reader tick it alike.
        KVCheckRow {
            objectName: "followUpTickButton " + root.row.key
            anchors.fill: parent
            anchors.margins: -8
            pressedColor: "transparent"
            chosen: root.complete
            text: qsTranslate("Localizable", "Complete") + ", " + root.row.title
            onClicked: root.followUps.toggleComplete(root.row.key)
        }
    }

    Column {
        id: info

        visible: root.isFollowUp
        x: 52
        y: 12
        width: parent.width - x - actions.width - 16
        spacing: 3

        Text {
            width: parent.width
            text: root.row.title
            elide: Text.ElideRight
            font: Theme.font(Theme.body1, "medium")
            color: root.complete ? Theme.disabledTextColor : Theme.darkTextColor
        }
        Repeater {
            model: [[qsTranslate("Localizable", "Assigned To:"), root.row.assignee],
                [qsTranslate("Localizable", "Due:"), root.row.dueText],
                [qsTranslate("Localizable", "Task List:"), root.row.taskListName],
                [qsTranslate("Localizable", "Task:"), root.row.taskName]]

            Row {
                id: line

                required property var modelData
                required property int index

                spacing: 4

                Text {
                    text: line.modelData[0]
                    font: Theme.font(Theme.body3, "regular")
                    color: root.complete ? Theme.disabledTextColor : Theme.lightTextColor
                }
                Text {
                    text: line.modelData[1]
                    font: Theme.font(Theme.body3, "regular")
                    color: root.complete ? Theme.disabledTextColor : Theme.darkTextColor
                }
                Text {
                    objectName: line.index === 1 ? "followUpOverdue " + root.row.key : ""
                    visible: line.index === 1 && root.row.overdue
                    text: qsTranslate("Localizable", "OVERDUE")
                    font: Theme.font(Theme.body3, "bold")
                    color: Theme.redTextColor
                }
            }
        }
        Text {
            text: root.row.statusText
            font: Theme.font(Theme.body3, "medium")
            color: root.row.status === 0 ? Theme.orangeBackgroundColor
                                         : root.row.status === 1 ? Theme.darkTextColor : Theme.blueTextColor
        }
    }

    Column {
        id: actions

        visible: root.isFollowUp
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        StyledButton {
            objectName: "followUpStatusButton " + root.row.key
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Status")
            onClicked: root.followUps.openStatusMenu(root.row.key)
        }
        StyledButton {
            objectName: "followUpDeleteButton " + root.row.key
            visible: root.row.canDelete
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "Delete")
            onClicked: root.followUps.requestDelete(root.row.key)
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
