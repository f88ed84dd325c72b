pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// A section's header (Today, This Week, This Month) with its empty-list row, or one task list: its name and due
// times, its counts and completion bar, and its badges: the user's initial when a row is assigned to the
// user, then follow-ups, comments, photos and rows completed offline.
Rectangle {
    id: root

    required property taskListEntryRow row
    required property TaskListsViewController controller

    objectName: root.row.isSection ? "taskListSection " + root.row.taskListId : "taskListEntry " + root.row.taskListId
    // A section is its header, and under it the empty-list row while the section lists nothing.
    height: root.row.isSection ? SharedCells.rowHeight(SharedCells.DateSectionHeaderView, root.controller.isPad)
                                 + (root.row.dueText.length > 0
                                    ? SharedCells.rowHeight(SharedCells.NoDataCell, root.controller.isPad) : 0)
                               : 85
    color: "white"

    // A task list opens as a kit row under its lines, so a keyboard and a screen reader open it too.
    KVRowButton {
        anchors.fill: parent
        visible: !root.row.isSection
        pressedColor: "transparent"
        text: root.row.title + ", " + root.row.dueText + ", " + root.row.countsText
        onClicked: root.controller.openTaskList(root.row.taskListId)
    }

    // ---- section: the shared date header, and the shared empty-list row when nothing is listed
    Column {
        visible: root.row.isSection
        width: parent.width

        DateSectionHeaderView {
            objectName: "taskListSectionHeader " + root.row.taskListId
            width: parent.width
            isPad: root.controller.isPad
            styledTitle: root.row.styledTitle
            activeTime: root.row.activeTime
        }
        NoDataCell {
            objectName: "taskListSectionEmpty " + root.row.taskListId
            width: parent.width
            visible: root.row.isSection && root.row.dueText.length > 0
            isPad: root.controller.isPad
            model: root.controller.emptyCell(root.row.isSection ? Number(root.row.taskListId) : 0)
        }
    }

    // ---- entry
    Item {
        visible: !root.row.isSection
        anchors.fill: parent

        Column {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: badges.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                width: parent.width
                text: root.row.title
                elide: Text.ElideRight
                font: Theme.font(Theme.body1, "medium")
                color: Theme.darkTextColor
            }
            Row {
                spacing: 6
                visible: root.row.dueText.length > 0

                Text {
                    visible: root.row.dueDay.length > 0
                    text: root.row.dueDay
                    font: Theme.font(Theme.body3, "bold")
                    color: "#4A4A4A"
                }
                Text {
                    text: root.row.dueText
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.darkTextColor
                }
                Text {
                    objectName: "taskListOverdue " + root.row.taskListId
                    visible: root.row.overdue
                    text: qsTranslate("Localizable", "Overdue").toUpperCase()
                    font: Theme.font(Theme.body3, "medium")
                    color: Theme.redBackgroundColor
                }
            }
            Text {
                objectName: "taskListCounts " + root.row.taskListId
                width: parent.width
                text: root.row.countsText
                elide: Text.ElideRight
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Rectangle {
                width: parent.width
                height: 4
                radius: 2
                color: root.row.hasCountedRows ? Theme.orangeBackgroundColor : Theme.lightGrayBackgroundColor

                Rectangle {
                    width: parent.width * root.row.progress
                    height: parent.height
                    radius: 2
                    color: Theme.kvBlueBrandColor
                }
            }
        }

        Row {
            id: badges

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Rectangle {
                objectName: "taskListAssigned " + root.row.taskListId
                visible: root.row.assignedInitial.length > 0
                width: 22
                height: 22
                radius: 11
                color: Theme.kvBlueBrandColor
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("Localizable", "Assigned to you")

                Text {
                    anchors.centerIn: parent
                    text: root.row.assignedInitial
                    font: Theme.font(Theme.body3, "bold")
                    color: "white"
                }
            }
            // Follow-ups, comments, photos and rows completed offline, each its icon and its count; the
            // follow-ups' count on red, the others' plain.
            Repeater {
                model: [
                    { "count": root.row.followUps, "image": "ios7-icon-follow-up-red", "filled": true,
                      "name": "followUps", "label": qsTranslate("Localizable", "Follow Ups") },
                    { "count": root.row.comments, "image": "ios7-icon-comment", "filled": false,
                      "name": "comments", "label": qsTranslate("Localizable", "Comments") },
                    { "count": root.row.photos, "image": "ios7-icon-photo", "filled": false,
                      "name": "photos", "label": qsTranslate("Localizable", "Photos") },
                    { "count": root.row.offlineRows, "image": "offline-round-icon", "filled": false,
                      "name": "offline", "label": qsTranslate("Localizable", "Completed offline") }
                ]
                delegate: Row {
                    id: badge

                    required property var modelData

                    objectName: "taskListBadge " + badge.modelData.name + " " + root.row.taskListId
                    visible: badge.modelData.count > 0
                    spacing: 3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: badge.modelData.label + ": " + badge.modelData.count

                    ThemeIcon {
                        objectName: "taskListBadgeIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        source: Theme.image(badge.modelData.image)
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: badge.modelData.filled ? Math.max(16, label.implicitWidth + 8) : label.implicitWidth
                        height: 16
                        radius: 8
                        color: badge.modelData.filled ? Theme.redBackgroundColor : "transparent"

                        Text {
                            id: label

                            anchors.centerIn: parent
                            text: badge.modelData.count
                            font: Theme.font(Theme.body3, "bold")
                            color: badge.modelData.filled ? "white" : Theme.darkTextColor
                        }
                    }
                }
            }
        }

        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }

        // Offline, a list never loaded on the device cannot be opened.
        Rectangle {
            objectName: "taskListCover " + root.row.taskListId
            anchors.fill: parent
            visible: root.row.covered
            color: Qt.rgba(1, 1, 1, 0.6)
        }
    }
}
