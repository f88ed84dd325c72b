pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Offers

// The tablet's month calendar: the weekday names over the month sections from the current week on, each
// day with the employee's shifts and rules; a long press on a day of the next thirty offers a new rule.
Rectangle {
    id: root

    required property AutoPickupViewModel viewModel

    objectName: "autoPickupCalendar"
    color: Theme.lightGrayBackgroundColor

    // The month in view: its name in medium over the year in regular, coming in from the top for a later
    // month, from the bottom for an earlier one, fading in when none was shown.
    Item {
        id: header

        objectName: "autoPickupMonthHeader"
        width: parent.width
        height: 44
        clip: true

        Row {
            id: headerText

            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height

            Text {
                objectName: "autoPickupMonthHeaderName"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.viewModel.monthHeaderName
                font: Theme.font(Theme.head3, "medium")
                color: Theme.darkTextColor
            }
            Text {
                objectName: "autoPickupMonthHeaderRest"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.viewModel.monthHeaderRest
                font: Theme.font(Theme.head3, "regular")
                color: Theme.darkTextColor
            }
        }

        property bool hadMonth: false

        Connections {
            target: root.viewModel

            function onMonthHeaderChanged() {
                headerChange.stop()
                if (root.viewModel.monthHeaderName === "") {
                    header.hadMonth = false
                    headerText.y = 0
                    headerText.opacity = 1
                    return
                }
                if (header.hadMonth) {
                    headerMove.from = root.viewModel.monthHeaderLater ? -header.height : header.height
                    headerFade.from = 1
                } else {
                    headerMove.from = 0
                    headerFade.from = 0
                }
                header.hadMonth = true
                headerChange.restart()
            }

            function onCalendarReset() {
                months.positionViewAtBeginning()
            }
        }

        ParallelAnimation {
            id: headerChange

            NumberAnimation {
                id: headerMove

                target: headerText
                property: "y"
                to: 0
                duration: 500
                easing.type: Easing.Linear
            }
            NumberAnimation {
                id: headerFade

                target: headerText
                property: "opacity"
                to: 1
                duration: 500
                easing.type: Easing.Linear
            }
        }
    }

    Row {
        id: weekdays

        anchors.top: header.bottom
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
        // The header follows the month section at the top as the calendar is scrolled.
        onContentYChanged: {
            const section = months.indexAt(0, months.contentY + 1)
            if (section >= 0 && root.viewModel.monthHeaderName !== "")
                root.viewModel.showMonth(section)
        }

        // Pulled as the older lists are: the arrow and the last load in the gap above its first day, a reload
        // from 60 points.
        KVRefreshControlView {
            flickable: months
            updatedDate: root.viewModel.list.lastLoadDate
            onRefresh: root.viewModel.load(1)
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
