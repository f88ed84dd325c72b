pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The weekday and day number at the left of a day, on a tinted circle when the day is today.
Item {
    id: root

    required property myScheduleDayBlockView day

    width: 48
    height: 48

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: root.day.isToday
        color: Qt.rgba(Theme.sysColorPrimary.r, Theme.sysColorPrimary.g, Theme.sysColorPrimary.b, 0.08)
        antialiasing: true
    }
    Column {
        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: root.day.accessibilityPrefix + " weekDayLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.day.weekDay
            font: Theme.font(Theme.body3, "regular", 0.4)
            color: Theme.sysColorOnSurface
            lineHeight: 16
            lineHeightMode: Text.FixedHeight
        }
        Text {
            objectName: root.day.accessibilityPrefix + " dayNumberLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.day.dayInMonth
            // Today is told by the circle alone.
            font: Theme.font(Theme.head3, "regular")
            color: Theme.sysColorOnSurface
            lineHeight: 28
            lineHeightMode: Text.FixedHeight
        }
    }
}
