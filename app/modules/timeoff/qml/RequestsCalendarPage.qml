pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// The requests calendar: Close and "+" over the weekday names and the month sections, led by the load-error
// row after a failed load; the create menu, the request screens and a day's details open over it.
Rectangle {
    id: root

    required property RequestsCalendarViewController calendar
    property bool isPad: false

    objectName: "requestsCalendarPage"
    color: Theme.lightGrayBackgroundColor

    Component.onCompleted: root.calendar.appear()

    // While a screen or menu covers the calendar its controls take no press: a tap that closes the cover
    // would otherwise also reach the control at the same spot beneath.
    readonly property bool covered: root.calendar.createScreen !== null || root.calendar.readScreen !== null
        || root.calendar.dayDetailsShown || root.calendar.createMenuShown

    // Presses the page's controls leave alone stop here instead of reaching the screen beneath the sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        enabled: !root.covered
        title: qsTranslate("Localizable", "Requests Calendar")
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "calendarCloseButton"
        trailingTitle: "+"
        trailingName: "calendarAddButton"
        onLeadingTapped: root.calendar.close()
        onTrailingTapped: root.calendar.addRequest()
    }

    Row {
        id: weekdays

        anchors.top: bar.bottom
        x: (parent.width - width) / 2
        height: 28
        spacing: 1

        Repeater {
            model: root.calendar.weekdayTitles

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

        objectName: "calendarMonths"
        enabled: !root.covered
        anchors.top: weekdays.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.calendar.months
        cacheBuffer: 2000

        delegate: Column {
            id: section

            required property requestsCalendarMonth row

            width: ListView.view.width

            // After a failed load the grid's first row says so, under the weekday names and over the first
            // month, scrolling with the months. (A list header would be a component declared in this file of
            // bound components, of which this Qt makes no item.)
            Rectangle {
                objectName: "calendarLoadError"
                width: section.width
                height: section.row.index === 0 && root.calendar.loadFailed ? 54 : 0
                visible: height > 0
                color: "white"

                Text {
                    anchors.centerIn: parent
                    text: root.calendar.loadErrorText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.redTextColor
                }
            }
            Text {
                objectName: "calendarMonthTitle_" + section.row.index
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

                    delegate: RequestsCalendarDayCell {
                        required property requestsCalendarDay modelData

                        width: Math.floor((root.width - 6) / 7)
                        height: 137
                        day: modelData
                        month: section.row.index
                        monthTitle: section.row.title
                        calendar: root.calendar
                    }
                }
            }
        }

        // Pulled as the older lists are, the arrow and when the requests last came in the gap above: let go 60
        // points down, the requests again from the server.
        KVRefreshControlView {
            objectName: "calendarMonthsPull"
            flickable: months
            updatedDate: root.calendar.lastRefresh
            onRefresh: root.calendar.refresh()
        }
    }

    Rectangle {
        anchors.fill: months
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.calendar.loadRequest.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
    }

    SheetPopup {
        objectName: "calendarCreateMenu"
        isPad: root.isPad
        visible: root.calendar.createMenuShown
        width: root.isPad ? 320 : (parent ? parent.width : 0)
        height: menu.implicitHeight
        y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.calendar.closeCreateMenu()

        Column {
            id: menu

            width: parent.width

            Text {
                width: parent.width
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "CreateRequest")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }
            // The shared popover menu, a row of 44 points a title.
            PopoverMenuView {
                width: menu.width
                height: implicitHeight
                controller: root.calendar.createMenu
            }
        }
    }

    // A shift's or a blocked day's details: the date over a row of 88 points, which a blocked day's reason
    // (12 points, 228 wide) grows by what it needs past 14 points; 320 points wide.
    SheetPopup {
        objectName: "calendarDayDetails"
        isPad: root.isPad
        visible: root.calendar.dayDetailsShown
        width: Math.min(320, parent ? parent.width - 40 : 320)
        height: 44 + detailsRow.height
        onDismissed: root.calendar.closeDayDetails()

        // What the popover holds, as large as it is.
        Item {
            objectName: "calendarDayDetailsPane"
            anchors.fill: parent
        }
        Item {
            id: detailsDate

            width: parent.width
            height: 44

            Text {
                objectName: "calendarDayDetailsTitle"
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 30 - detailsClose.width
                text: root.calendar.dayDetailsTitle
                elide: Text.ElideRight
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }
            TextButton {
                id: detailsClose

                objectName: "calendarDayDetailsClose"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth + 16
                height: 36
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "Close")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.brandColor

                onClicked: root.calendar.closeDayDetails()
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
        Item {
            id: detailsRow

            objectName: "calendarDayDetailsRow"
            anchors.top: detailsDate.bottom
            width: parent.width
            // An empty reason measures nothing.
            height: root.calendar.dayDetailsOfBlocks && root.calendar.dayDetailsReason.length > 0
                ? 88 + Math.max(0, Math.ceil(detailsReason.implicitHeight) - 14) : 88

            Column {
                x: 15
                y: 8
                width: parent.width - 30
                spacing: 2

                Repeater {
                    model: root.calendar.dayDetailsLines

                    delegate: Row {
                        id: detailsLine

                        required property string modelData
                        required property int index

                        spacing: 4
                        // A blocked day's reason (its third line) is the measured text below.
                        visible: detailsLine.modelData.length > 0
                            && !(root.calendar.dayDetailsOfBlocks && detailsLine.index === 2)

                        // A shift in a trade: its state line starts with the swap icon.
                        Image {
                            objectName: "calendarDayDetailsSwapIcon"
                            visible: !root.calendar.dayDetailsOfBlocks && root.calendar.dayDetailsTraded
                                && detailsLine.index === 3
                            anchors.verticalCenter: parent.verticalCenter
                            width: visible ? 14 : 0
                            height: 14
                            sourceSize.width: 28
                            sourceSize.height: 28
                            source: "icons/ios7-icon-swap-gray.svg"
                        }
                        Text {
                            width: detailsRow.width - 30
                            text: detailsLine.modelData
                            elide: Text.ElideRight
                            font: Theme.font(Theme.body2, "regular")
                            color: root.calendar.dayDetailsOfBlocks && detailsLine.index === 0 ? Theme.redTextColor
                                : Theme.lightTextColor
                        }
                    }
                }
                Text {
                    id: detailsReason

                    objectName: "calendarDayDetailsReason"
                    visible: root.calendar.dayDetailsOfBlocks
                    width: 228
                    text: root.calendar.dayDetailsReason
                    wrapMode: Text.WordWrap
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
            }
        }
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.calendar.createScreen !== null || root.calendar.readScreen !== null
        closePolicy: Popup.NoAutoClose

        Loader {
            id: screen

            function load() {
                if (root.calendar.createScreen)
                    screen.setSource(Qt.resolvedUrl("RequestsCalendarCreatePage.qml"),
                        {screen: root.calendar.createScreen})
                else if (root.calendar.readScreen)
                    screen.setSource(Qt.resolvedUrl("RequestsCalendarReadPage.qml"), {screen: root.calendar.readScreen})
                else
                    screen.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: screen.load()

            Connections {
                target: root.calendar

                function onScreenChanged() {
                    screen.load()
                }
            }
        }
    }

    AlertView {
        anchors.fill: parent
        z: 10
        presenter: root.calendar.alerts
    }
}
