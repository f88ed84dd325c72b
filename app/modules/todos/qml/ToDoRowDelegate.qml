pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ToDos

// One row of the to-do list: a section header, the placeholder of an empty section, or a to-do with its
// complete button, subject, who assigned it, due time, status and marks.
Rectangle {
    id: root

    required property toDoListRow row
    required property ToDosViewController controller

    objectName: root.row.kind === 1 ? "toDoRow " + root.row.toDoId
              : root.row.kind === 0 ? "toDoSectionHeader " + root.row.section
              : "toDoSectionEmpty " + root.row.section
    height: root.row.kind === 0 ? 44 : root.row.kind === 2 ? 52 : 96
    color: root.row.kind === 0 ? Theme.lightGrayBackgroundColor : "white"

    Text {
        visible: root.row.kind !== 1
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.title
        font: Theme.font(root.row.kind === 0 ? Theme.body2 : Theme.body3, root.row.kind === 0 ? "bold" : "regular")
        color: root.row.kind === 0 ? Theme.darkTextColor : Theme.lightTextColor
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.row.kind === 1
        onClicked: root.controller.openToDo(root.row.toDoId)
    }

    Item {
        visible: root.row.kind === 1
        anchors.fill: parent

        // The complete button: found by the to-do's id, busy until the server answers.
        Rectangle {
            id: check

            objectName: "toDoComplete " + root.row.toDoId
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: 15
            border.width: 2
            border.color: root.row.complete ? Theme.kvBlueBrandColor : "#B0B0B0"
            color: root.row.complete ? Theme.kvBlueBrandColor : "white"
            opacity: root.row.canComplete ? (root.row.busy ? 0.4 : 1) : 0.3

            Text {
                anchors.centerIn: parent
                visible: root.row.complete
                text: "✓"
                color: "white"
                font: Theme.font(Theme.body1, "bold")
            }

            MouseArea {
                anchors.fill: parent
                enabled: root.row.canComplete && !root.row.busy
                onClicked: root.controller.completeToDo(root.row.toDoId)
            }
        }

        Column {
            anchors.left: check.right
            anchors.leftMargin: 12
            anchors.right: marks.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Text {
                width: parent.width
                elide: Text.ElideRight
                text: root.row.title
                font: Theme.font(Theme.body1, "medium")
                color: root.row.complete ? Theme.disabledTextColor : Theme.darkTextColor
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: root.row.roleText + " " + root.row.nameText
                font: Theme.font(Theme.body3, "regular")
                color: root.row.complete ? Theme.disabledTextColor : Theme.lightTextColor
            }
            Row {
                spacing: 6
                Text {
                    text: root.row.dueText
                    font: Theme.font(Theme.body3, "regular")
                    color: root.row.complete ? Theme.disabledTextColor : Theme.darkTextColor
                }
                Text {
                    objectName: "toDoOverdue " + root.row.toDoId
                    visible: root.row.overdue
                    text: qsTranslate("Localizable", "Overdue")
                    font: Theme.font(Theme.body3, "bold")
                    color: Theme.redBackgroundColor
                }
            }
            Text {
                objectName: "toDoStatus " + root.row.toDoId
                text: root.row.statusText
                font: Theme.font(Theme.body3, "medium")
                color: root.row.statusColor
            }
        }

        Column {
            id: marks

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Rectangle {
                anchors.right: parent.right
                width: 12
                height: 12
                radius: 6
                color: root.row.priority === 0 ? Theme.redBackgroundColor
                     : root.row.priority === 1 ? "#7ED321" : Theme.orangeBackgroundColor
            }
            Repeater {
                model: [
                    { "on": root.row.hasAlert, "text": "⏰" },
                    { "on": root.row.recurring, "text": "↻" },
                    { "on": root.row.hasComments, "text": "💬" },
                    { "on": root.row.hasPhotos, "text": "📷" }
                ]
                delegate: Text {
                    required property var modelData

                    visible: modelData.on
                    text: modelData.text
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.lightGrayBackgroundColor
    }
}
