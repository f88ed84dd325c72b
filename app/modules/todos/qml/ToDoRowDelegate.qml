pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ToDos

// One row of the to-do list: a section header, the placeholder of an empty section, or a to-do with its
// complete button, subject, who assigned it, due time, status and marks, and its swipe actions.
Rectangle {
    id: root

    required property toDoListRow row
    required property ToDoListViewController controller
    // Swiped open: the row shows its actions; the list keeps one row open at most.
    property bool swipedOpen: false

    signal swiped(bool open)
    signal statusRequested()
    signal deleteRequested()

    objectName: root.row.kind === 1 ? "toDoRow " + root.row.toDoId
              : root.row.kind === 0 ? "toDoSectionHeader " + root.row.section
              : "toDoSectionEmpty " + root.row.section
    height: root.row.kind === 0 ? 44 : root.row.kind === 2 ? 52 : 96
    color: root.row.kind === 0 ? Theme.lightGrayBackgroundColor : "white"
    clip: true

    Text {
        visible: root.row.kind !== 1
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.title
        font: Theme.font(root.row.kind === 0 ? Theme.body2 : Theme.body3, root.row.kind === 0 ? "bold" : "regular")
        color: root.row.kind === 0 ? Theme.darkTextColor : Theme.lightTextColor
    }

    // A to-do opens as a kit row under its lines, so a keyboard and a screen reader open it too.
    KVRowButton {
        anchors.fill: parent
        visible: root.row.kind === 1
        pressedColor: "transparent"
        text: root.row.title + ", " + root.row.dueText + ", " + root.row.statusText
        onClicked: {
            if (root.swipedOpen)
                root.swiped(false)
            else
                root.controller.openToDo(root.row.toDoId)
        }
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

            // While its write is on its way the button takes the tap and does nothing with it: a tap that
            // fell through would open the row. A check box, so a screen reader says whether it is done.
            KVCheckRow {
                anchors.fill: parent
                enabled: root.row.canComplete
                color: "transparent"
                pressedColor: "transparent"
                text: qsTranslate("Localizable", "Complete")
                chosen: root.row.complete
                onClicked: {
                    if (!root.row.busy)
                        root.controller.completeToDo(root.row.toDoId)
                }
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

    // The swipe's actions, Delete at the edge and Status beside it.
    Row {
        anchors.right: parent.right
        z: 2
        height: parent.height
        visible: root.swipedOpen
        layoutDirection: Qt.RightToLeft

        Rectangle {
            objectName: "toDoSwipeDelete " + root.row.toDoId
            visible: root.row.offersDelete
            width: 80
            height: parent.height
            color: "#D0021B"

            Text {
                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Delete")
                font: Theme.font(Theme.body1, "medium")
                color: "white"
            }
            PlainButton {
                anchors.fill: parent
                text: qsTranslate("Localizable", "Delete")
                onClicked: root.deleteRequested()
            }
        }
        Rectangle {
            objectName: "toDoSwipeStatus " + root.row.toDoId
            visible: root.row.offersStatus
            width: 80
            height: parent.height
            color: "#8E8E93"

            Text {
                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Status")
                font: Theme.font(Theme.body1, "medium")
                color: "white"
            }
            PlainButton {
                anchors.fill: parent
                text: qsTranslate("Localizable", "Status")
                onClicked: root.statusRequested()
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.lightGrayBackgroundColor
    }

    // A leftward swipe of a to-do with actions opens them; a rightward one closes them.
    DragHandler {
        enabled: root.row.kind === 1 && (root.row.offersStatus || root.row.offersDelete)
        target: null
        // The row's own swipe wins over the list's press and the side menu's pan of the front.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        xAxis.enabled: true
        yAxis.enabled: false
        onTranslationChanged: {
            if (Math.abs(translation.x) > 40)
                root.swiped(translation.x < 0)
        }
    }
}
