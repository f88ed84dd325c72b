pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// One line of the tablet's grid at the height the controller measured for it: a heading (black for a
// header, grey for a subheader) over its column labels, an instruction, or a task row whose columns are
// edited in place, between its completion strip and its marks. Its cells are made when the line is.
Rectangle {
    id: root

    required property taskListGridRow row
    required property TaskListTaskRowController editor
    required property TaskListDetailController detail

    // A cell's date calendar or time wheel, opened by the page.
    signal pickerRequested(string rowId, int index, int kind, string title)

    readonly property bool isTask: root.row.kind === "taskRow"
    readonly property bool isHeader: root.row.kind === "header"
    readonly property bool isHeading: root.isHeader || root.row.kind === "subheader"
    readonly property color headingText: root.isHeader ? "white" : Theme.darkTextColor

    objectName: "taskGridRow " + root.row.rowId
    height: root.row.height
    color: root.isHeader ? "black" : (root.isHeading ? "#D9D9D9" : "white")

    // ---- a heading with its column labels
    Column {
        visible: root.isHeading
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter

        Text {
            x: 10
            width: parent.width - 20
            height: Math.max(implicitHeight + 10, 23)
            verticalAlignment: Text.AlignVCenter
            text: root.row.title
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body3, root.isHeader ? "medium" : "regular")
            color: root.headingText
        }
        Rectangle {
            visible: labels.visible
            width: parent.width
            height: 0.5
            color: "white"
        }
        Row {
            id: labels

            x: 5
            visible: root.isHeading && root.row.hasLabels

            Repeater {
                model: labels.visible ? root.row.cells : []
                delegate: Item {
                    id: labelCell

                    required property var modelData

                    width: labelCell.modelData.width
                    height: Math.max(23, labelText.implicitHeight + 10)

                    Text {
                        id: labelText

                        x: 10
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: labelCell.modelData.control.valueText
                        wrapMode: Text.WordWrap
                        font: Theme.font(Theme.body3, root.isHeader ? "medium" : "regular")
                        color: root.headingText
                    }
                    Rectangle {
                        anchors.right: parent.right
                        width: 0.5
                        height: parent.height
                        color: "white"
                    }
                }
            }
        }
    }

    // ---- an instruction
    Text {
        visible: !root.isTask && !root.isHeading
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.title
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        maximumLineCount: 3
        font: Theme.font(Theme.body2, "italic")
        color: Theme.lightTextColor
    }

    // ---- a task row: the completion strip fills from the bottom, the columns, then the marks
    Rectangle {
        id: strip

        visible: root.isTask
        width: 5
        height: parent.height
        color: "#E2E2E2"

        Rectangle {
            objectName: "taskGridProgress " + root.row.rowId
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height * (root.row.status === "Optional" ? 1 : root.row.progress)
            color: root.row.status === "Complete" ? Theme.kvBlueBrandColor
                                                  : (root.row.status === "Incomplete" ? Theme.orangeBackgroundColor : "#E2E2E2")
        }
    }
    Row {
        anchors.left: strip.right
        height: parent.height
        visible: root.isTask

        Repeater {
            model: root.isTask ? root.row.cells : []
            delegate: TaskGridCell {
                required property var modelData

                height: root.height
                cell: modelData
                rowId: root.row.rowId
                editor: root.editor
                detail: root.detail
                onPickerRequested: (index, kind, title) => root.pickerRequested(root.row.rowId, index, kind, title)
            }
        }
    }
    Row {
        visible: root.isTask
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        TaskRowIndicators {
            anchors.verticalCenter: parent.verticalCenter
            images: root.row.indicators
            namePrefix: "taskGridIndicator " + root.row.rowId
        }
        // The row's more menu: its follow-up, its comments and photos.
        PlainButton {
            objectName: "taskGridMore " + root.row.rowId
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            text: qsTranslate("Localizable", "More")
            onClicked: root.editor.openRowMenu(root.row.rowId)

            Rectangle {
                anchors.fill: parent
                radius: 15
                color: Theme.lightGrayBackgroundColor
            }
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
