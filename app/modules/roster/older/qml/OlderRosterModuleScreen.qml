pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.OlderRoster

// The older roster inside its front: the filter in the front's bar, the error bar of a failed or stale
// load, the day header, and the day as a list on phones or a time-line chart on tablets; the filter, the
// date chooser, the day notes and the employee detail open over it.
ModuleScreen {
    id: root

    required property OlderRosterDay controller
    /** The phone's list of the day, when the controller is one; null on a tablet. */
    property OlderRosterListViewController listController: null
    /** The tablet's chart of the day, when the controller is one; null on a phone. */
    property OlderRosterChartViewController chartController: null

    objectName: "olderRosterModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        OlderRosterBarButton {
            objectName: "olderRosterFilterButton"
            // Off while the filter is shown: the tap that closes it is not one that opens it again.
            enabled: (!root.controller.isPad || root.controller.hasShifts) && !root.controller.filter.filterShown
            opacity: enabled ? 1 : 0.4
            image: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-funnel.svg"
            accessibleName: qsTranslate("Localizable", "Filter")
            onTapped: root.controller.beginFilter()
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: top

        width: parent.width

        Rectangle {
            objectName: "olderRosterErrorBar"
            width: parent.width
            height: root.controller.showsLoadError ? 42 : 0
            visible: height > 0
            color: "#CC0000"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller.loadErrorText
                font: Theme.font(Theme.body2, "regular")
                color: "white"
            }
        }

        OlderRosterDateHeader {
            width: parent.width
            controller: root.controller
            onCalendarRequested: datePicker.open()
        }
    }

    ListView {
        id: list

        objectName: "olderRosterList"
        visible: !root.controller.isPad
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.listController ? root.listController.rows : null
        // No current row: a current row takes the focus as rows come in above it, away from the control the
        // user pressed (the notes' header, opening its notes after a day step). Each row is a control of its own.
        currentIndex: -1
        boundsBehavior: Flickable.DragOverBounds
        delegate: OlderRosterListDelegate {
            width: ListView.view.width
            controller: root.listController
        }

        // An opened row whose contacts fall below the screen slides up until they show at its bottom.
        function bringIntoView(index: int) {
            const from = list.contentY
            list.positionViewAtIndex(index, ListView.Contain)
            const to = list.contentY
            if (from === to)
                return
            list.contentY = from
            reveal.to = to
            reveal.restart()
        }

        NumberAnimation {
            id: reveal

            target: list
            property: "contentY"
            duration: 250
            easing.type: Easing.OutCubic
        }

        // Pulled as the older lists are, the arrow and when the day last came in the gap above: let go 60
        // points down, the day again from the server.
        KVRefreshControlView {
            flickable: list
            updatedDate: root.controller.lastRefresh
            onRefresh: root.controller.pullToRefresh()
        }

        Connections {
            target: root.controller

            // A new day or a reload starts at its top.
            function onLoadFinished() {
                reveal.stop()
                list.positionViewAtBeginning()
            }
        }

        Connections {
            target: root.listController

            function onRowOpened(lastRow: int) {
                revealLater.row = lastRow
                revealLater.restart()
            }
        }

        // The new rows are laid out once the model has told the view of them.
        Timer {
            id: revealLater

            property int row: -1

            interval: 0
            onTriggered: list.bringIntoView(revealLater.row)
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    // The day's chart, made on a tablet only: a phone holds no chart.
    Item {
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Repeater {
            model: root.chartController ? 1 : 0

            OlderRosterChart {
                anchors.fill: parent
                controller: root.chartController
                onNotesRequested: notesSheet.open()
            }
        }
    }

    // Touches wait while a load runs, as the spinner says.
    Rectangle {
        objectName: "olderRosterLoadingCover"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.controller.loadRequest.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    SheetPopup {
        id: filterSheet

        // The store's day parts and schedules, without the row that stands for all day parts.
        readonly property int choices: root.controller.filter.filterDayParts.length - 1
                                       + root.controller.filter.filterRoles.length

        isPad: root.controller.isPad
        visible: root.controller.filter.filterShown
        width: isPad ? 320 : (parent ? parent.width : 0)
        height: isPad ? (choices < 10 ? (choices + 3) * 44 + 112 : 640) : (parent ? parent.height : 0)
        // The filter ends by Cancel or Done only (Escape is the keyboard's Cancel), never by a tap beside it.
        closePolicy: Popup.CloseOnEscape
        onDismissed: root.controller.filter.closeFilter()

        OlderRosterFilterPage {
            anchors.fill: parent
            controller: root.controller.filter
            // A tablet's filter scrolls from ten choices on; a phone's once its rows no longer fit.
            scrolls: root.controller.isPad ? filterSheet.choices >= 10
                                           : filterSheet.choices > Math.floor((height - 156) / 44)
        }
    }

    SheetPopup {
        id: datePicker

        isPad: root.controller.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onDismissed: close()

        onOpened: {
            picker.date = root.controller.shownDay()
            root.controller.datePickerShown()
        }

        KVDatePicker {
            id: picker

            objectName: "olderRosterDatePicker"
            anchors.fill: parent
            isPad: root.controller.isPad
            onDismissRequested: datePicker.close()
            onDateWritten: date => {
                datePicker.close()
                root.controller.chooseDate(date)
            }
        }
    }

    SheetPopup {
        id: notesSheet

        isPad: root.controller.isPad
        width: isPad ? 420 : (parent ? parent.width : 0)
        height: isPad ? 360 : (parent ? parent.height : 0)
        onDismissed: close()

        OlderRosterNotesPage {
            anchors.fill: parent
            controller: root.controller.notes
            onCloseRequested: notesSheet.close()
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 360 : (parent ? parent.width : 0)
        height: isPad ? 420 : (parent ? parent.height : 0)
        visible: root.controller.detail.detailShown
        onDismissed: root.controller.closeDetail()

        OlderRosterDetailPage {
            anchors.fill: parent
            controller: root.controller.detail
        }
    }
}
