pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// A day whose shifts are still loading: its own weekday and date beside a placeholder row.
Column {
    id: root

    required property myScheduleDayBlockView day

    objectName: "myScheduleSkeletonDay_" + day.dayId
    spacing: 0

    Item {
        width: parent.width
        height: 60

        MyScheduleWeekDayTitle {
            y: 6
            day: root.day
        }

        Row {
            x: 56
            y: 8
            width: parent.width - 56
            height: 44
            spacing: 16

            Rectangle {
                width: 4
                height: 44
                radius: 4
                color: Theme.surfacesStateLayersOnPrimaryFixedOpacity8
            }
            MyScheduleWeekSkeleton {
                width: parent.width - 20
                height: 44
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
