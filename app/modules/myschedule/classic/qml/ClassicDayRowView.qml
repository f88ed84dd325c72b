pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One day of the classic list: its title (greyed by a full-day time off, marked today), its time off and
// auto rules, and its shift rows. A tap selects the day.
Rectangle {
    id: root

    required property classicDayRow day
    required property MyScheduleViewModel viewModel
    readonly property bool selected: root.viewModel.selectedDayId === root.day.dayId

    objectName: "classicDay" + root.day.dayId
    height: content.height + 21
    color: root.selected ? Theme.selectedRowColor : "white"

    // Under the day's lines: a tap, a keyboard and a screen reader select the day.
    KVRadioRow {
        anchors.fill: parent
        pressedColor: "transparent"
        text: root.day.title
        chosen: root.selected
        onClicked: root.viewModel.selectDay(root.day.dayId)
    }

    Column {
        id: content

        x: 12
        y: 10
        width: parent.width - 12 - (root.viewModel.isPad ? 12 : 40)
        spacing: 5

        Row {
            spacing: 4

            Text {
                objectName: "classicDayTitle"
                text: root.day.title
                color: root.day.isFullDayTimeOff ? Theme.disabledTextColor : Theme.darkTextColor
                font: Theme.font(Theme.body2, "semibold")
            }
            Text {
                visible: root.day.isToday
                text: qsTranslate("Localizable", "-")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "semibold")
            }
            Text {
                visible: root.day.isToday
                text: qsTranslate("Localizable", "TodayKey")
                color: Theme.brandColor
                font: Theme.font(Theme.body2, "semibold")
            }
            Column {
                visible: root.day.timeOffs.length > 0

                Repeater {
                    model: root.day.timeOffs

                    delegate: Text {
                        required property string modelData

                        objectName: "classicDayTimeOff"
                        text: modelData
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "light")
                    }
                }
            }
            Image {
                objectName: "classicDayAutoPickup"
                visible: root.day.hasAutoPickup
                width: 16
                height: 16
                sourceSize.width: 32
                sourceSize.height: 32
                source: "../icons/auto-pickup-template.svg"
            }
            Image {
                objectName: "classicDayAutoRelease"
                visible: root.day.hasAutoRelease
                width: 16
                height: 16
                sourceSize.width: 32
                sourceSize.height: 32
                source: "../icons/auto-release-template.svg"
            }
        }

        Repeater {
            model: root.day.isShowShifts ? root.day.shiftRows : []

            delegate: ClassicShiftRowView {
                required property var modelData

                width: content.width
                shift: modelData
                isSelected: root.selected && root.viewModel.selectedShiftsSegmentId === modelData.segmentId
            }
        }
    }

    ThemeIcon {
        visible: !root.viewModel.isPad
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 12
        width: parent.width - 12
        height: 1
        color: Theme.lightGrayBackgroundColor
    }
}
