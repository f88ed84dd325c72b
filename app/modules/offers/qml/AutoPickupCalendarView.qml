pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// The tablet's month calendar: the weekday names over the month sections from the current week on, each
// day with the employee's shifts and rules; a long press on a day of the next thirty offers a new rule.
Rectangle {
    id: root

    required property AutoPickupViewModel viewModel

    objectName: "autoPickupCalendar"
    color: Theme.lightGrayBackgroundColor

    Row {
        id: weekdays

        x: (parent.width - width) / 2
        height: 28
        spacing: 1

        Repeater {
            model: root.viewModel.weekdayTitles

            delegate: Text {
                required property string modelData

                width: Math.floor((root.width - 6) / 7)
                height: 28
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: modelData
                font: Theme.font(Theme.body3, "semibold")
                color: Theme.lightTextColor
            }
        }
    }

    ListView {
        id: months

        objectName: "autoPickupMonths"
        anchors.top: weekdays.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.viewModel.months
        cacheBuffer: 2000
        onDragEnded: {
            if (months.contentY < -70)
                root.viewModel.load(1)
        }

        delegate: Column {
            id: section

            required property autoPickupCalendarMonth row

            width: ListView.view.width

            Text {
                objectName: "autoPickupMonthTitle_" + section.row.index
                x: 12
                height: 40
                verticalAlignment: Text.AlignVCenter
                text: section.row.title
                font: Theme.font(Theme.head4, "semibold")
                color: Theme.darkTextColor
            }
            Grid {
                x: Math.floor(((root.width - 6) % 7) / 2)
                columns: 7
                spacing: 1
                bottomPadding: 1

                Repeater {
                    model: section.row.days

                    delegate: AutoPickupDayCell {
                        required property autoPickupCalendarDay modelData

                        width: Math.floor((root.width - 6) / 7)
                        height: 120
                        day: modelData
                        month: section.row.index
                        monthTitle: section.row.title
                        viewModel: root.viewModel
                    }
                }
            }
        }
    }
}
