pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Events

// The store's events inside its front: the error bar of a failed or stale load, then a header per day
// with its events (or its no-events line), pulled down to reload, with fourteen more days at the end; on a
// phone also a month grid with marks on the days with events, whose chosen day lists under it. A tap opens
// the event, the add button the form.
ModuleScreen {
    id: root

    required property EventsViewModel viewModel
    // A tablet lists the days on the left and shows the chosen event beside them.
    readonly property real listWidth: root.viewModel.isPad ? Math.round(root.width * 0.42) : root.width

    objectName: "eventsModuleScreen"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: errorBar

        objectName: "eventsErrorBar"
        width: root.listWidth
        // A tablet's front shows its own banner.
        height: !root.viewModel.isPad && root.viewModel.showsLoadError ? 42 : 0
        visible: height > 0
        color: "#CC0000"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.viewModel.loadErrorText
            font: Theme.font(Theme.body2, "regular")
            color: "white"
        }
    }

    Rectangle {
        id: dayBar

        anchors.top: errorBar.bottom
        width: root.listWidth
        height: 44
        color: "white"

        Text {
            objectName: "eventsFirstDay"
            visible: !root.viewModel.calendarMode
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: qsTranslate("Localizable", "From") + " " + root.viewModel.firstDayText
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "medium")
        }
        Row {
            visible: root.viewModel.calendarMode
            x: 4
            height: parent.height
            spacing: 4

            PlainButton {
                objectName: "eventsPreviousMonth"
                width: 36
                height: parent.height
                text: qsTranslate("Localizable", "Previous Month")
                onClicked: root.viewModel.showMonth(-1)

                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "\u2039"
                    color: Theme.brandColor
                    font: Theme.font(Theme.head3, "semibold")
                }
            }
            Text {
                objectName: "eventsGridTitle"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.viewModel.gridTitle
                color: Theme.darkTextColor
                font: Theme.font(Theme.body1, "semibold")
            }
            PlainButton {
                objectName: "eventsNextMonth"
                width: 36
                height: parent.height
                text: qsTranslate("Localizable", "Next Month")
                onClicked: root.viewModel.showMonth(1)

                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "\u203A"
                    color: Theme.brandColor
                    font: Theme.font(Theme.head3, "semibold")
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter

            // Real buttons, so Tab reaches them and a screen reader presses them; each a little larger than its word.
            PlainButton {
                id: chooseDay

                objectName: "eventsChooseDay"
                visible: !root.viewModel.calendarMode
                padding: 10
                text: qsTranslate("Localizable", "Choose Day")
                onClicked: datePicker.open()

                contentItem: Text {
                    text: chooseDay.text
                    color: Theme.brandColor
                    font: Theme.font(Theme.body2, "semibold")
                }
            }
            // A phone switches between its month grid and the list of days.
            PlainButton {
                id: modeButton

                objectName: "eventsModeButton"
                visible: !root.viewModel.isPad
                padding: 10
                text: root.viewModel.calendarMode ? qsTranslate("Localizable", "List")
                                                  : qsTranslate("Localizable", "Month")
                onClicked: root.viewModel.toggleCalendarMode()

                contentItem: Text {
                    text: modeButton.text
                    color: Theme.brandColor
                    font: Theme.font(Theme.body2, "semibold")
                }
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    EventsMonthGrid {
        id: monthGrid

        anchors.top: dayBar.bottom
        width: root.listWidth
        height: root.viewModel.calendarMode ? implicitHeight : 0
        visible: root.viewModel.calendarMode
        viewModel: root.viewModel
    }

    // Pulled as the shell's older table lists are: a reload once the finger lifts 60 points down.
    KVRefreshScrollView {
        id: scroller

        objectName: "eventsList"
        anchors.top: monthGrid.bottom
        anchors.bottom: parent.bottom
        width: root.listWidth
        updatedDate: root.viewModel.lastUpdated
        onRefresh: root.viewModel.refresh()

        Column {
            width: scroller.width

            Repeater {
                model: root.viewModel.rows

                delegate: EventsRowView {
                    width: scroller.width
                    isPad: root.viewModel.isPad
                    noEventsCell: root.viewModel.noEventsCell
                    selected: root.viewModel.isPad && row.kind === 1 && row.id === root.viewModel.detail.detailId
                    onTapped: id => root.viewModel.openEvent(id)
                }
            }

            Item {
                // After a failed load more days would fail too: the button waits for a load that works.
                visible: root.viewModel.lastLoadSucceeded && !root.viewModel.calendarMode
                width: scroller.width
                height: 64

                StyledButton {
                    objectName: "eventsMoreDays"
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "View Next 2 Weeks")
                    onClicked: root.viewModel.loadMoreDays()
                }
            }
            // Room for the add button over the list's end.
            Item {
                width: 1
                height: 72
            }
        }
    }

    // A translucent cover over the grid and the days while the month's marks load, and a fade through it
    // as the mode changes.
    Rectangle {
        id: fadedCover

        objectName: "eventsFadedCover"
        anchors.top: dayBar.bottom
        anchors.bottom: parent.bottom
        width: root.listWidth
        color: "white"
        opacity: root.viewModel.marksRequest.busy ? 0.85 : fade.value
        visible: opacity > 0
        z: 2

        Basic.BusyIndicator {
            anchors.centerIn: parent
            running: root.viewModel.marksRequest.busy
            visible: running
            palette.dark: Theme.brandColor
        }
        QtObject {
            id: fade

            property real value: 0
        }
        SequentialAnimation {
            id: modeFade

            NumberAnimation {
                target: fade
                property: "value"
                from: 0
                to: 0.85
                duration: 500
                easing.type: Easing.InQuad
            }
            NumberAnimation {
                target: fade
                property: "value"
                to: 0
                duration: 500
            }
        }
        Connections {
            target: root.viewModel

            function onModeChanged() {
                modeFade.restart()
            }
        }
    }

    KVRoundButton {
        objectName: "eventsAddButton"
        x: root.listWidth - width - 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: 56
        height: 56
        text: "+"
        Accessible.name: qsTranslate("Localizable", "EventsCalendarCreateEvent")
        font: Theme.font(Theme.head3, "semibold")
        palette.button: Theme.brandColor
        palette.buttonText: "white"
        onClicked: root.viewModel.openCreate()
    }

    // Made only on a tablet, so a phone's tree holds the detail of its sheet alone.
    Repeater {
        model: root.viewModel.isPad ? 1 : 0

        delegate: Rectangle {
            objectName: "eventsDetailPane"
            x: root.listWidth
            width: root.width - root.listWidth
            height: root.height
            color: "white"

            EventsDetailView {
                anchors.fill: parent
                visible: root.viewModel.detail.detailShown
                embedded: true
                viewModel: root.viewModel.detail
            }
            Text {
                objectName: "eventsDetailEmpty"
                anchors.centerIn: parent
                visible: !root.viewModel.detail.detailShown
                textFormat: Text.PlainText
                text: qsTranslate("Localizable", "NoEventsForThisDay")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body2, "italic")
            }
            Rectangle {
                width: 1
                height: parent.height
                color: Theme.outlineVariantLight
            }
        }
    }

    SheetPopup {
        isPad: root.viewModel.isPad
        visible: !root.viewModel.isPad && root.viewModel.detail.detailShown
        onDismissed: root.viewModel.detail.closeDetail()

        EventsDetailView {
            anchors.fill: parent
            viewModel: root.viewModel.detail
            covered: root.viewModel.form.formShown
        }
    }

    SheetPopup {
        isPad: root.viewModel.isPad
        visible: root.viewModel.form.formShown
        onDismissed: root.viewModel.form.cancelForm()

        EventsFormView {
            anchors.fill: parent
            viewModel: root.viewModel.form
        }
    }

    SheetPopup {
        id: datePicker

        isPad: root.viewModel.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onDismissed: close()
        onOpened: {
            picker.date = root.viewModel.firstDayDate()
            root.viewModel.datePickerShown()
        }

        KVDatePicker {
            id: picker

            objectName: "eventsDatePicker"
            anchors.fill: parent
            isPad: root.viewModel.isPad
            onDismissRequested: datePicker.close()
            onDateWritten: date => {
                datePicker.close()
                root.viewModel.chooseFirstDay(date)
            }
        }
    }

    // An open sheet shows the alerts itself, over its own content.
    AlertView {
        presenter: (root.viewModel.detail.detailShown && !root.viewModel.isPad) || root.viewModel.form.formShown
            ? null : root.viewModel.alerts
    }
}
