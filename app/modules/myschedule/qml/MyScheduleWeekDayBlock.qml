pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One loaded day of a week card: the day's title at the left; its shift cards (each with the kept part
// of a partly released shift), auto-trade banners, open shifts, time off or "Not Scheduled" at the right.
// Each row tells a screen reader its day, which the title at the left shows only once for them all.
Column {
    id: root

    required property myScheduleDayBlockView day
    required property int weekId
    required property MyScheduleWeeksModel weeks

    function open(rowIndex: int, target: int, shiftId: string) {
        root.weeks.openDay(root.weekId, root.day.dayId, rowIndex, target, shiftId)
    }

    // The day's first row is at least this tall, however short its text: a comfortable target for a tap.
    readonly property real firstRowHeight: 44

    objectName: "myScheduleDay_" + day.dayId
    spacing: 0

    Item {
        width: parent.width
        height: Math.max(54, content.implicitHeight + 16)

        MyScheduleWeekDayTitle {
            y: 6
            day: root.day
        }

        Column {
            id: content

            x: 56
            y: 8
            width: parent.width - 56
            spacing: 16

            Repeater {
                model: root.day.shiftCards

                delegate: Column {
                    id: entry

                    required property var modelData
                    readonly property myScheduleShiftCardView card: modelData

                    width: content.width
                    spacing: 16

                    MyScheduleShiftCard {
                        width: parent.width
                        Accessible.description: root.day.accessibilityPrefix
                        card: entry.card
                        onTapped: root.open(entry.card.rowIndex, MyScheduleWeeksModel.ShiftCard, entry.card.cardId)
                    }
                    // Made only for a partly released shift.
                    Repeater {
                        model: entry.card.hasRemainder ? 1 : 0

                        delegate: MyScheduleShiftRemainderCard {
                            width: entry.width
                            Accessible.description: root.day.accessibilityPrefix
                            remainder: entry.card.remainder
                            onTapped: root.open(entry.card.rowIndex, MyScheduleWeeksModel.KeptPart, entry.card.cardId)
                        }
                    }
                }
            }

            Repeater {
                model: root.day.autoTradeTexts

                delegate: MyScheduleWeekBanner {
                    required property string modelData
                    required property int index

                    width: content.width
                    Accessible.description: root.day.accessibilityPrefix
                    title: modelData
                    titleName: root.day.autoTradeNames[index]
                    minimumHeight: index === 0 && !root.day.isRegularShiftsShowed ? root.firstRowHeight : 24
                    onTapped: root.open(-1, MyScheduleWeeksModel.DayNotice, "")
                }
            }

            // The rows below are made only for a day that shows them (most days show one of them, or none).
            Repeater {
                model: root.day.isAvailableShiftsShowed ? 1 : 0

                delegate: MyScheduleWeekBanner {
                    width: content.width
                    objectName: root.day.accessibilityPrefix + " openShiftsRow"
                    Accessible.description: root.day.availableShiftsPrefix
                    showsBar: false
                    title: root.day.availableShiftsText
                    titleName: root.day.availableShiftsPrefix + " availableShiftsLabel"
                    minimumHeight: !root.day.isRegularShiftsShowed && !root.day.isAutoTradesShowed
                                   ? root.firstRowHeight : 24
                    titleColor: Theme.sysColorOnSurface
                    onTapped: root.open(root.day.availableRowIndex, MyScheduleWeeksModel.OpenShifts, "")
                }
            }

            Repeater {
                model: root.day.hasTimeOffs ? 1 : 0

                delegate: MyScheduleWeekBanner {
                    width: content.width
                    Accessible.description: root.day.accessibilityPrefix
                    title: qsTr("Approved Off")
                    minimumHeight: !root.day.isRegularShiftsShowed && !root.day.isAutoTradesShowed
                                   && !root.day.isAvailableShiftsShowed ? root.firstRowHeight : 24
                    titleName: root.day.accessibilityPrefix + " Time Off Label"
                    lines: root.day.timeOffLines
                    linesName: root.day.accessibilityPrefix + " Time Off description Label"
                    onTapped: root.open(-1, MyScheduleWeeksModel.DayNotice, "")
                }
            }

            Repeater {
                model: root.day.isNoShiftsShowed ? 1 : 0

                delegate: MyScheduleWeekBanner {
                    width: content.width
                    Accessible.description: root.day.accessibilityPrefix
                    minimumHeight: root.firstRowHeight
                    title: qsTr("Not Scheduled")
                    titleName: root.day.accessibilityPrefix + " no shifts label"
                    onTapped: root.open(-1, MyScheduleWeeksModel.DayNotice, "")
                }
            }
        }
    }
    Item {
        width: 1
        height: 8
        visible: !root.day.isLastDayInWeek
    }
    Rectangle {
        visible: !root.day.isLastDayInWeek
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
}
