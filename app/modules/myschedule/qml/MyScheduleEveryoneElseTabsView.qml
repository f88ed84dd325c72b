pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The coworkers of one day: Working or Not Working under a segmented control, each with its own empty
// state. From a day's details it leads back to them; from the list, on a phone, back to the list. On a
// tablet opened from the list it is the details column itself, titled by the day, with no way back.
Rectangle {
    id: root

    required property MyScheduleEveryoneElseTabsViewModel viewModel
    readonly property bool fromList: root.viewModel.dayStatus === MyScheduleEveryoneElseTabsViewModel.Unscheduled

    objectName: "everyoneElseTabsView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    component BackButton: PlainButton {
        id: back

        property font labelFont

        implicitWidth: backRow.implicitWidth + 16
        implicitHeight: 44
        text: root.viewModel.backButtonTitle
        Accessible.name: qsTr("Back") + ", " + root.viewModel.backButtonTitle
        onClicked: root.viewModel.close()

        Row {
            id: backRow

            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.viewModel.isPad ? 8 : 4

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                rotation: 90
                source: Theme.kvSymbol("expandMore")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: back.text
                color: Theme.sysColorOnSurface
                font: back.labelFont
            }
        }
    }

    Column {
        id: top

        width: parent.width
        spacing: 0

        // The phone's bar: the way back and the screen's title.
        Rectangle {
            visible: !root.viewModel.isPad
            width: parent.width
            height: visible ? 52 : 0
            color: "white"

            BackButton {
                // One way back is named: the one this device shows.
                objectName: root.viewModel.isPad ? "" : "everyoneElseBack"
                anchors.verticalCenter: parent.verticalCenter
                labelFont: Theme.font(Theme.body1, "regular")
            }
            Text {
                objectName: "everyoneElseTitle"
                anchors.centerIn: parent
                text: root.viewModel.title
                color: Theme.darkTextColor
                font: Theme.font(Theme.head5, "semibold")
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }
        // A tablet: back to the day's details over them, or the day's header in the column of its own.
        Item {
            visible: root.viewModel.isPad
            width: parent.width
            height: visible ? 24 + Math.max(padBack.height, padHeader.implicitHeight) : 0

            BackButton {
                id: padBack

                objectName: root.viewModel.isPad ? "everyoneElseBack" : ""
                x: 16
                y: 24
                visible: !root.fromList
                labelFont: Theme.font(Theme.head3, "medium")
            }
            Text {
                id: padHeader

                objectName: "everyoneElseHeader"
                x: 16
                y: 24
                visible: root.fromList
                text: qsTr("Everyone Else - %1").arg(root.viewModel.title)
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head5, "regular")
            }
        }
        Item {
            width: 1
            height: root.viewModel.isPad ? 26 : 16
        }
        SegmentedControlView {
            id: tabs

            objectName: "everyoneElseTabs"
            x: 16
            width: parent.width - 32
            height: 30
            cornerRadius: 9
            selectedItem: root.viewModel.workingShiftSelectedItem
            items: [
                SegmentedControlItem {
                    asociatedId: MyScheduleEveryoneElseTabsViewModel.Working
                    title: qsTr("Working")
                },
                SegmentedControlItem {
                    asociatedId: MyScheduleEveryoneElseTabsViewModel.NotWorking
                    title: qsTr("Not Working")
                }
            ]
            onItemTapped: value => root.viewModel.workingShiftSelectedItem = value
        }
    }

    Flickable {
        anchors.top: top.bottom
        anchors.topMargin: root.viewModel.isPad ? 26 : 24
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: list.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        DayDetailsEveryoneElse {
            id: list

            x: 16
            width: Math.min(root.width - 32, 640)
            viewModel: root.viewModel.lists
            showsWorking: root.viewModel.workingShiftSelectedItem === MyScheduleEveryoneElseTabsViewModel.Working
            dataLoaded: root.viewModel.isDataLoaded
            isPad: root.viewModel.isPad
        }
    }

    Basic.BusyIndicator {
        objectName: "everyoneElseSpinner"
        anchors.centerIn: parent
        running: root.viewModel.lists.loading
        visible: running
    }
}
