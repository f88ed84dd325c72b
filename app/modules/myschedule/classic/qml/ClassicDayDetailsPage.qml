pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule
import Kelvaro.Trades

// The classic design's day details: on a tablet the day with its day-part segments, on a phone a bar with
// the day; the overlap banner; then the My Shift cards and Everyone Else, one section under the other.
Rectangle {
    id: root

    required property MyScheduleDetailsViewModel viewModel

    objectName: "classicDayDetailsPage"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    component SectionHeader: Rectangle {
        id: header

        property string title

        width: parent ? parent.width : 0
        // 10 above and below, 10 more above; a tablet's text sits 10 further in on every side.
        height: headerText.implicitHeight + (root.viewModel.isPad ? 50 : 30)
        color: Qt.rgba(0.851, 0.851, 0.851, 1)

        Text {
            id: headerText

            objectName: header.objectName + "Text"
            x: root.viewModel.isPad ? 10 : 20
            y: root.viewModel.isPad ? 30 : 20
            width: header.width - 2 * x
            elide: Text.ElideRight
            text: header.title
            color: Theme.headerTextColor
            font: Theme.font(root.viewModel.isPad ? Theme.head4 : Theme.body1, "regular")
        }
    }

    Column {
        id: top

        width: parent.width

        // Phone: back to the list, and the day.
        Rectangle {
            visible: !root.viewModel.isPad
            width: parent.width
            height: visible ? 52 : 0
            color: "white"

            KVButton {
                objectName: "classicDayDetailsBack"
                anchors.verticalCenter: parent.verticalCenter
                width: 52
                height: parent.height
                Accessible.name: qsTr("Back")
                onClicked: root.viewModel.close()

                contentItem: ThemeIcon {
                    size: 24
                    rotation: 90
                    source: Theme.kvSymbol("expandMore")
                }
                background: Item {}
            }
            Text {
                objectName: "classicDayDetailsTitle"
                anchors.centerIn: parent
                text: root.viewModel.navigationTitle
                color: Theme.darkTextColor
                font: Theme.font(Theme.head5, "semibold")
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }

        // Tablet: the day and its day parts, one segment per row of the day.
        Column {
            objectName: "classicDayPartControl"
            visible: root.viewModel.isPad
            width: parent.width
            topPadding: visible ? 15 : 0

            Column {
                width: parent.width
                spacing: 10
                visible: root.viewModel.isPad

                Row {
                    objectName: "classicDayTitleRow"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4

                    Text {
                        objectName: "classicDayPartTitle"
                        text: root.viewModel.title
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.head4, "bold")
                    }
                    Text {
                        visible: root.viewModel.isToday
                        text: qsTr("-")
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.head4, "bold")
                    }
                    Text {
                        visible: root.viewModel.isToday
                        text: qsTranslate("Localizable", "TodayKey")
                        color: Theme.brandColor
                        font: Theme.font(Theme.head4, "bold")
                    }
                }
                KVDivider {
                    width: parent.width
                }
            }
            Rectangle {
                visible: root.viewModel.isPad && root.viewModel.dayPartTitles.length > 0
                width: parent.width
                height: visible ? 48 : 0
                color: Theme.lightGrayBackgroundColor

                SegmentedControlView {
                    id: dayParts

                    objectName: "classicDayParts"
                    anchors.fill: parent
                    anchors.margins: 8
                    cornerRadius: 6
                    selectedItem: root.viewModel.selectedDayPart
                    onItemTapped: value => root.viewModel.selectedDayPart = value

                    function makeItems() {
                        const old = Array.from(dayParts.items)
                        const titles = root.viewModel.dayPartTitles
                        const made = []
                        for (let i = 0; i < titles.length; ++i)
                            made.push(dayPartItem.createObject(dayParts, {asociatedId: i, title: titles[i]}))
                        dayParts.items = made
                        for (const item of old)
                            item.destroy()
                    }
                }
                // One segment per row of the day, its place in the day as its value; made anew with each day.
                Component {
                    id: dayPartItem

                    SegmentedControlItem {}
                }
                Connections {
                    target: root.viewModel

                    function onDayChanged() {
                        dayParts.makeItems()
                    }
                }
                Component.onCompleted: dayParts.makeItems()
            }
            KVDivider {
                visible: root.viewModel.isPad
                width: parent.width
            }
        }

        // Where the row's shift overlaps another of the user's that day: the one banner of both designs.
        OverlapBanner {
            objectName: "classicOverlapBanner"
            title: root.viewModel.hasRow ? root.viewModel.overlapText : ""
        }
    }

    Flickable {
        objectName: "classicDayDetailsSections"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.viewModel.hasRow
        clip: true
        contentHeight: sections.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections

            width: parent.width

            SectionHeader {
                objectName: "classicMyShiftHeader"
                title: root.viewModel.myShiftHeader
            }
            Column {
                width: parent.width
                spacing: 5

                Repeater {
                    model: root.viewModel.cards

                    delegate: ClassicMyShiftCard {
                        required property ShiftCardViewModel modelData

                        width: sections.width
                        card: modelData
                        isPad: root.viewModel.isPad
                    }
                }
            }
            SectionHeader {
                objectName: "classicEveryoneElseHeader"
                title: root.viewModel.everyoneElseHeader
            }
            ClassicEveryoneElseSection {
                width: sections.width
                viewModel: root.viewModel.everyoneElse
            }
        }
    }
}
