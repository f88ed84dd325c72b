pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The tablet's details column of the classic design: the selected day with its day-part segments over
// the day's details, which follow the chosen segment.
Rectangle {
    id: root

    required property MyScheduleDetailsNewDesignViewModel viewModel
    required property ClassicDayPartSegments segments

    objectName: "classicDayDetailsColumn"
    color: "white"

    Column {
        id: control

        width: parent.width
        topPadding: 15

        Row {
            x: 12
            spacing: 4
            height: 30

            Text {
                objectName: "classicDayPartTitle"
                text: root.segments.title
                color: Theme.darkTextColor
                font: Theme.font(Theme.head4, "bold")
            }
            Text {
                visible: root.segments.isToday
                text: qsTr("-")
                color: Theme.darkTextColor
                font: Theme.font(Theme.head4, "bold")
            }
            Text {
                visible: root.segments.isToday
                text: qsTr("Today")
                color: Theme.brandColor
                font: Theme.font(Theme.head4, "bold")
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.lightGrayBackgroundColor
        }
        Rectangle {
            visible: root.segments.titles.length > 0
            width: parent.width
            height: visible ? 48 : 0
            color: Theme.lightGrayBackgroundColor

            Row {
                anchors.fill: parent
                anchors.margins: 8

                Repeater {
                    model: root.segments.titles

                    delegate: Rectangle {
                        id: segment

                        required property int index
                        required property string modelData
                        readonly property bool chosen: root.segments.selectedIndex === segment.index

                        objectName: "classicDayPartSegment" + segment.index
                        width: parent.width / Math.max(1, root.segments.titles.length)
                        height: 32
                        radius: 6
                        color: segment.chosen ? "white" : "transparent"
                        border.color: segment.chosen ? Theme.darkGrayBackgroundColor : "transparent"

                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 8
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: segment.modelData
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, segment.chosen ? "semibold" : "regular")
                        }
                        TapHandler {
                            onTapped: root.segments.selectedIndex = segment.index
                        }
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.lightGrayBackgroundColor
        }
    }

    DayDetailsPage {
        anchors.top: control.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        viewModel: root.viewModel
    }
}
