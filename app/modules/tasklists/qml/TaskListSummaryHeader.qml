pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The summary above a task list's rows, on phones and tablets alike: the completion chart, the list's
// name and due line, its not-completed and completed counts (or that it has no required tasks), and a
// mark while the list holds comments. Empty until the list has loaded.
Rectangle {
    id: root

    required property taskListSummary summary

    // A count in its coloured badge, and what it counts; hidden at 0.
    component Counter: Row {
        id: counter

        required property int count
        required property string label
        required property color badgeColor

        visible: counter.count > 0
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(22, countText.implicitWidth + 10)
            height: 18
            radius: 9
            color: counter.badgeColor

            Text {
                id: countText

                objectName: counter.objectName + "Count"
                anchors.centerIn: parent
                text: counter.count
                font: Theme.font(Theme.body4, "bold")
                color: "white"
            }
        }
        Text {
            objectName: counter.objectName + "Text"
            anchors.verticalCenter: parent.verticalCenter
            text: counter.label
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
    }

    objectName: "taskListSummary"
    implicitHeight: Math.max(72, texts.implicitHeight + 24)
    color: "white"

    KVPieChart {
        id: chart

        objectName: "taskListSummaryChart"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        enabled: root.summary.chartEnabled
        percentComplete: root.summary.progress
        arcWidth: 4
        completeColor: Theme.kvBlueBrandColor
        incompleteColor: Theme.orangeBackgroundColor
        // Off (nothing required, or not loaded yet) it is drawn like an optional row's ring.
        disabledColor: Theme.lightTextColor
    }

    Column {
        id: texts

        anchors.left: chart.right
        anchors.leftMargin: 14
        anchors.right: commentMark.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "taskListSummaryName"
            width: parent.width
            text: root.summary.name
            elide: Text.ElideRight
            font: Theme.font(Theme.body1, "medium")
            color: Theme.darkTextColor
        }
        Row {
            visible: root.summary.dueTimes.length > 0
            spacing: 4

            Text {
                objectName: "taskListSummaryDueDay"
                visible: root.summary.dueDay.length > 0
                text: root.summary.dueDay
                font: Theme.font(Theme.body3, "bold")
                color: "#4A4A4A"
            }
            Text {
                objectName: "taskListSummaryDue"
                text: root.summary.dueTimes
                font: Theme.font(Theme.body3, "regular")
                color: Theme.darkTextColor
            }
            Text {
                objectName: "taskListSummaryOverdue"
                visible: root.summary.overdue
                text: qsTranslate("Localizable", "Overdue").toUpperCase()
                font: Theme.font(Theme.body3, "medium")
                color: Theme.redBackgroundColor
            }
        }
        Row {
            spacing: 12

            Counter {
                objectName: "taskListSummaryNotCompleted"
                count: root.summary.notCompleted
                label: qsTranslate("Localizable", "Not Completed")
                badgeColor: Theme.orangeBackgroundColor
            }
            Counter {
                objectName: "taskListSummaryCompleted"
                count: root.summary.completed
                label: root.summary.completedText
                badgeColor: Theme.kvBlueBrandColor
            }
            Text {
                objectName: "taskListSummaryNoRequiredTasks"
                visible: root.summary.noRequiredTasks
                height: 18
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "No Required Tasks")
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
        }
    }

    // A speech bubble while the list holds comments (the server's and those added here).
    Item {
        id: commentMark

        objectName: "taskListSummaryCommentMark"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: root.summary.hasComments ? 24 : 0
        height: 22
        visible: root.summary.hasComments

        Rectangle {
            width: parent.width
            height: 17
            radius: 4
            color: Theme.darkGrayBackgroundColor

            Row {
                anchors.centerIn: parent
                spacing: 3

                Repeater {
                    model: 3
                    delegate: Rectangle {
                        width: 3
                        height: 3
                        radius: 1.5
                        color: "white"
                    }
                }
            }
        }
        Rectangle {
            x: 5
            y: 12
            width: 7
            height: 7
            rotation: 45
            color: Theme.darkGrayBackgroundColor
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
