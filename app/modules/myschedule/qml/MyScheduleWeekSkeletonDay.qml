pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// A day whose shifts are still loading: its own weekday and date beside a placeholder row. The parts sit at
// fixed places rather than in a row and a column: a week's placeholder days are made in the frame that
// opens the schedule, and positioners there are only more to make and lay out.
Item {
    id: root

    required property myScheduleDayBlockView day

    objectName: "myScheduleSkeletonDay_" + day.dayId
    // The day's 60 points, then 8 of space and the separator below every day but the week's last.
    height: root.day.isLastDayInWeek ? 60 : 69

    MyScheduleWeekDayTitle {
        y: 6
        day: root.day
    }
    Rectangle {
        x: 56
        y: 8
        width: 4
        height: 44
        radius: 4
        color: Theme.surfacesStateLayersOnPrimaryFixedOpacity8
    }
    MyScheduleWeekSkeleton {
        x: 76
        y: 8
        width: root.width - 76
        height: 44
    }
    Rectangle {
        y: 68
        visible: !root.day.isLastDayInWeek
        width: root.width
        height: 1
        color: Theme.outlineVariant
    }
}
