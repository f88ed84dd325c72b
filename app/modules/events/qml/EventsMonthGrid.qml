pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Events

// The month shown as weeks from Sunday: each day's number, a dot under the days with events, the chosen
// day circled and today in the brand colour; the days of the months beside it dimmed but choosable.
Rectangle {
    id: root

    required property EventsViewModel viewModel
    readonly property int weeks: Math.ceil(root.viewModel.gridDayNumbers.length / 7)

    objectName: "eventsMonthGrid"
    color: "white"
    implicitHeight: weekdays.height + root.weeks * 44 + 8

    Row {
        id: weekdays

        width: parent.width
        height: 24

        Repeater {
            model: root.viewModel.gridWeekdays

            delegate: Text {
                required property string modelData

                width: root.width / 7
                height: 24
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: modelData.toUpperCase()
                color: Theme.lightTextColor
                font: Theme.font(Theme.body4, "semibold")
            }
        }
    }

    Grid {
        anchors.top: weekdays.bottom
        width: parent.width
        columns: 7

        Repeater {
            model: root.viewModel.gridDayNumbers.length

            // A real button: Tab reaches each day, Space, Return and a screen reader's press choose it.
            delegate: PlainButton {
                id: day

                required property int index
                readonly property bool selected: index === root.viewModel.gridSelectedIndex
                readonly property bool today: index === root.viewModel.gridTodayIndex
                readonly property bool marked: root.viewModel.gridMarks[day.index] ?? false

                objectName: "eventsGridDay_" + index
                width: root.width / 7
                height: 44
                text: (root.viewModel.gridDayNames[day.index] ?? "")
                      + (day.today ? ", " + qsTr("Today") : "")
                      + (day.marked ? ", " + qsTr("Events") : "")
                Accessible.selected: day.selected
                onClicked: root.viewModel.selectGridDay(day.index)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 4
                    width: 30
                    height: 30
                    radius: 15
                    visible: day.selected
                    color: day.today ? Theme.brandColor : Theme.darkTextColor
                }
                Text {
                    id: number

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 4
                    height: 30
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: String(root.viewModel.gridDayNumbers[day.index])
                    color: day.selected ? "white"
                        : day.today ? Theme.brandColor
                        : root.viewModel.gridInMonth[day.index] ? Theme.darkTextColor : Theme.lightTextColor
                    font: Theme.font(Theme.body2, day.selected || day.today ? "semibold" : "regular")
                }
                Rectangle {
                    objectName: "eventsGridMark_" + day.index
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 37
                    width: 5
                    height: 5
                    radius: 2.5
                    visible: day.marked
                    color: Theme.brandColor
                }
            }
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
