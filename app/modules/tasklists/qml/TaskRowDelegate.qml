pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// One line of a task list on a phone: a heading, an instruction, or a task row with its completion bar,
// its name and values, its marks and its more button.
Rectangle {
    id: root

    required property taskListRowSummary row
    required property TaskListDetailController detail

    readonly property bool isTask: root.row.kind === "taskRow"
    readonly property bool isHeading: root.row.kind === "header" || root.row.kind === "subheader"

    objectName: "taskRow " + root.row.rowId
    // An instruction grows with its text; the other lines keep their height.
    height: root.isTask ? 64 : (root.isHeading ? 40 : Math.max(48, lines.implicitHeight + 16))
    // A header white on black, a subheader dark on light grey.
    color: root.row.kind === "header" ? "black" : (root.row.kind === "subheader" ? "#D8D8D8" : "white")

    // A task row opens as a kit row under its lines, so a keyboard and a screen reader open it too.
    KVRowButton {
        anchors.fill: parent
        visible: root.isTask
        pressedColor: "transparent"
        text: (root.row.unnamed ? qsTranslate("Localizable", "Unnamed Task") : root.row.title) + ", " + root.row.status + (root.row.summary.length > 0 ? ", " + root.row.summary : "")
        onClicked: root.detail.openTaskRow(root.row.rowId)
    }

    // The row's completion bar: blue once complete, orange while incomplete, grey for optional rows.
    Rectangle {
        id: state

        objectName: "taskRowCompletion " + root.row.rowId
        visible: root.isTask
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: parent.height - 16
        radius: 3
        color: root.row.status === "Complete" ? Theme.kvBlueBrandColor
                                              : (root.row.status === "Incomplete" ? Theme.orangeBackgroundColor : "#E2E2E2")
    }

    Column {
        id: lines

        anchors.left: root.isTask ? state.right : parent.left
        anchors.leftMargin: 16
        anchors.right: root.isTask ? marks.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "taskRowTitle " + root.row.rowId
            width: parent.width
            text: root.isTask && root.row.unnamed ? qsTranslate("Localizable", "Unnamed Task") : root.row.title
            elide: Text.ElideRight
            wrapMode: root.isTask || root.row.kind === "instruction" ? Text.WordWrap : Text.NoWrap
            // A task's name takes two lines at most; an instruction is read whole.
            maximumLineCount: root.row.kind === "instruction" ? 1000 : 2
            font: Theme.font(root.isHeading ? Theme.body3 : Theme.body1,
                             root.row.kind === "header" ? "medium" : (root.isTask && root.row.unnamed ? "italic" : "regular"))
            color: root.row.kind === "header" ? "white"
                                              : (root.row.kind === "instruction" ? Theme.lightTextColor : Theme.darkTextColor)
        }
        Text {
            objectName: "taskRowSummary " + root.row.rowId
            width: parent.width
            visible: root.isTask && root.row.summary.length > 0
            text: root.row.summary
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: root.row.outOfRange ? Theme.redTextColor : Theme.lightTextColor
        }
    }

    Row {
        id: marks

        visible: root.isTask
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        TaskRowIndicators {
            anchors.verticalCenter: parent.verticalCenter
            images: root.row.indicators
            namePrefix: "taskRowIndicator " + root.row.rowId
        }
        // The row's more menu: its follow-up, its comments and photos.
        PlainButton {
            objectName: "taskRowMore " + root.row.rowId
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            text: qsTranslate("Localizable", "More")
            onClicked: root.detail.openTaskRowMenu(root.row.rowId)

            Text {
                anchors.centerIn: parent
                text: "\u22ef"
                font: Theme.font(Theme.body1, "bold")
                color: Theme.kvBlueBrandColor
            }
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
