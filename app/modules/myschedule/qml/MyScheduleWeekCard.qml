pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One work week of the list: its heading, the posted / scheduled / My Pay tiles (a placeholder while the
// week loads) and its days, each a placeholder until it has loaded. Of each placeholder and what replaces it,
// only the one shown is made.
Item {
    id: root

    required property myScheduleWeekCardView card
    required property MyScheduleWeeksModel weeks

    objectName: "myScheduleWeekCard_" + card.weekId
    implicitHeight: frame.height + 12

    Rectangle {
        id: frame

        x: 12
        y: 12
        width: parent.width - 24
        height: column.implicitHeight + 16
        radius: 12
        color: "white"
        border.color: Theme.outlineVariantLight
        border.width: 1

        Column {
            id: column

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8

            Text {
                objectName: "Week " + root.card.weekId + " title label"
                text: root.card.title
                font: Theme.font(Theme.body3, "regular")
                color: Theme.sysColorOnSurfaceVariant
            }

            // The tiles' placeholder while the week loads; the tiles once it has loaded.
            Repeater {
                model: root.card.isNotLoaded ? 1 : 0

                delegate: MyScheduleWeekSkeleton {
                    objectName: "myScheduleWeekSkeleton_" + root.card.weekId
                    width: column.width
                    height: 56
                }
            }

            Repeater {
                model: root.card.isNotLoaded ? 0 : 1

                delegate: Row {
                    id: tiles

                    readonly property int count: root.card.isMyPayShowed ? 3 : 2
                    readonly property real tileWidth: (width - (count - 1) * spacing) / count

                    objectName: "myScheduleWeekTiles_" + root.card.weekId
                    width: column.width
                    spacing: 8

                    Rectangle {
                        objectName: "myScheduleWeekPosted_" + root.card.weekId
                        width: tiles.tileWidth
                        height: 56
                        radius: 8
                        color: root.card.isAllPosted ? Theme.sysColorAccentContainer : Theme.sysColorWarningContainer

                        // The tile opens the posting states of the week's schedules.
                        PlainButton {
                            anchors.fill: parent
                            z: -1
                            text: qsTr("Posted") + " " + root.card.postedSchedules
                            onClicked: root.weeks.openWeekDetails(root.card.weekId)
                        }

                        Column {
                            anchors.centerIn: parent

                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 0

                                Text {
                                    text: qsTr("Posted") + " "
                                    font: Theme.font(Theme.body3, "regular")
                                    color: Theme.sysColorOnSurfaceVariant
                                }
                                ThemeIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: !root.card.isAllPosted
                                    size: 14
                                    source: Theme.symbol("exclamationmark.circle")
                                }
                            }
                            Text {
                                objectName: "Week " + root.card.weekId + " posted schedules label"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: root.card.postedSchedules
                                font: Theme.font(Theme.body1, "medium")
                                color: Theme.sysColorOnSurface
                            }
                        }
                    }

                    Rectangle {
                        width: tiles.tileWidth
                        height: 56
                        radius: 8
                        color: root.card.hasScheduledHours ? Theme.sysColorAccentContainer : Theme.sysColorWarningContainer

                        Column {
                            anchors.centerIn: parent

                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("Scheduled")
                                font: Theme.font(Theme.body3, "regular")
                                color: Theme.sysColorOnSurfaceVariant
                            }
                            Text {
                                objectName: "Week " + root.card.weekId + " scheduled hours label"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: root.card.scheduledHours
                                font: Theme.font(Theme.body1, "medium")
                                color: Theme.sysColorOnSurface
                            }
                        }
                    }

                    Rectangle {
                        objectName: "myScheduleWeekMyPay_" + root.card.weekId
                        visible: root.card.isMyPayShowed
                        width: tiles.tileWidth
                        height: 56
                        radius: 8
                        color: Theme.sysColorAccentContainer

                        PlainButton {
                            anchors.fill: parent
                            // Under the other children, so a control among them still takes its own taps.
                            z: -1
                            text: qsTr("My Pay")
                            onClicked: root.weeks.openMyPay(root.card.weekId)
                        }

                        Row {
                            anchors.centerIn: parent
                            spacing: 8

                            Text {
                                text: qsTr("My Pay")
                                font: Theme.font(Theme.body1, "medium")
                                color: Theme.sysColorOnSurface
                            }
                            ThemeIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                size: 12
                                source: Theme.symbol("chevron.forward")
                            }
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 8

                // By the count of days, which a week's load leaves as it is: the days' entries stay, and each
                // takes its day's new value in place.
                Repeater {
                    model: root.card.dayCount

                    // Only what the day shows is made: its placeholder while it loads, else its block.
                    delegate: Column {
                        id: dayEntry

                        required property int index
                        readonly property myScheduleDayBlockView day: root.card.dayAt(index)

                        width: column.width

                        Repeater {
                            model: dayEntry.day.isNotLoaded ? 1 : 0

                            delegate: MyScheduleWeekSkeletonDay {
                                width: dayEntry.width
                                day: dayEntry.day
                            }
                        }
                        Repeater {
                            model: dayEntry.day.isNotLoaded ? 0 : 1

                            delegate: MyScheduleWeekDayBlock {
                                width: dayEntry.width
                                day: dayEntry.day
                                weekId: root.card.weekId
                                weeks: root.weeks
                            }
                        }
                    }
                }
            }
        }
    }
}
