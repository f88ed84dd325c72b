pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TimeOff

// One day of the requests calendar: the day number (today ringed), the month's short name on its first,
// grey when it cannot be asked for, and its markers from the top: shifts, the blocked day, requests and
// the blank marker. A marker reports its tap or long press (its details); a long press elsewhere asks for
// the create menu, and a keyboard and a screen reader press the day for it.
Rectangle {
    id: root

    required property requestsCalendarDay day
    required property int month
    required property string monthTitle
    required property RequestsCalendarViewController calendar

    objectName: "calendarDay_" + root.month + "_" + root.day.item
    color: root.day.active && !root.day.requestable ? Qt.rgba(0.9, 0.9, 0.9, 1) : "white"
    clip: true

    // Under the day's lines: a tap does nothing, a long press or a key or screen reader's press asks for the
    // create menu. Its markers are controls of their own above it.
    PlainButton {
        id: dayButton

        objectName: "calendarDayButton_" + root.month + "_" + root.day.item
        anchors.fill: parent
        visible: root.day.active
        text: root.day.dayText + " " + root.monthTitle
        onPressAndHold: root.calendar.longPress(root.month, root.day.item)
        Keys.onReturnPressed: root.calendar.longPress(root.month, root.day.item)
        Keys.onEnterPressed: root.calendar.longPress(root.month, root.day.item)
        Keys.onSpacePressed: root.calendar.longPress(root.month, root.day.item)

        function accessiblePressAction() {
            if (dayButton.TapGuard.reachable())
                root.calendar.longPress(root.month, root.day.item)
        }
    }

    Rectangle {
        id: dayBadge

        x: 3
        y: 3
        width: 22
        height: 22
        radius: 11
        visible: root.day.active
        color: root.day.today ? Qt.rgba(0.93, 0.68, 0.07, 1) : "transparent"

        Text {
            anchors.centerIn: parent
            text: root.day.dayText
            font: Theme.font(Theme.body3, "semibold")
            color: root.day.today ? "white" : Theme.darkTextColor
        }
    }
    Text {
        anchors.left: dayBadge.right
        anchors.leftMargin: 2
        anchors.verticalCenter: dayBadge.verticalCenter
        visible: root.day.active
        text: root.day.monthText
        font: Theme.font(Theme.body4, "semibold")
        color: Theme.lightTextColor
    }

    Column {
        id: markers

        y: 28
        width: parent.width
        spacing: 3
        visible: root.day.active

        Repeater {
            model: root.day.shiftTitles

            delegate: PlainButton {
                id: shiftMarker

                required property string modelData
                required property int index

                objectName: "calendarShift_" + root.month + "_" + root.day.item + "_" + shiftMarker.index
                width: markers.width
                height: 19
                text: shiftMarker.modelData
                onClicked: root.calendar.tapShift(root.month, root.day.item, shiftMarker.index)
                // A long press on a marker opens what it marks, never the day's create menu.
                onPressAndHold: root.calendar.tapShift(root.month, root.day.item, shiftMarker.index)

                background: Rectangle {
                    objectName: "calendarShiftBackground_" + root.month + "_" + root.day.item + "_" + shiftMarker.index
                    // Lit green while the shift's details show.
                    color: root.day.selectedShift === shiftMarker.index ? Qt.rgba(0.63, 0.75, 0.23, 1)
                        : Qt.rgba(0.13, 0.13, 0.13, 1)
                    border.width: shiftMarker.visualFocus ? 2 : 0
                    border.color: Theme.brandColor
                }

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 2
                    verticalAlignment: Text.AlignVCenter
                    text: shiftMarker.modelData
                    font: Theme.font(Theme.body4, "regular")
                    color: "white"
                    elide: Text.ElideRight
                }
            }
        }
        PlainButton {
            id: blockedMarker

            objectName: "calendarBlocked_" + root.month + "_" + root.day.item
            visible: root.day.blocked
            width: parent.width
            height: visible ? 27 : 0
            text: qsTranslate("Localizable", "Blocked") + ", " + root.day.blockedText
            onClicked: root.calendar.tapBlocked(root.month, root.day.item)
            onPressAndHold: root.calendar.tapBlocked(root.month, root.day.item)

            background: Rectangle {
                objectName: "calendarBlockedBackground_" + root.month + "_" + root.day.item
                // Lit while the blocked day's details show.
                color: root.day.blockedSelected ? "#0CA2D0" : "transparent"
                border.width: blockedMarker.visualFocus ? 2 : 0
                border.color: Theme.brandColor
            }

            Image {
                id: blockedIcon

                objectName: "calendarBlockedIcon_" + root.month + "_" + root.day.item
                x: 2
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                sourceSize.width: 20
                sourceSize.height: 20
                source: "icons/ios7-icon-request-blocked-gray.svg"
            }
            Column {
                anchors.left: blockedIcon.right
                anchors.leftMargin: 2
                anchors.right: parent.right
                anchors.rightMargin: 2
                Text {
                    width: parent.width
                    text: qsTranslate("Localizable", "Blocked")
                    font: Theme.font(Theme.body4, "semibold")
                    color: Theme.redTextColor
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: root.day.blockedText
                    font: Theme.font(Theme.body4, "regular")
                    color: Theme.lightTextColor
                    elide: Text.ElideRight
                }
            }
        }
        Repeater {
            model: root.day.requestTitles

            delegate: PlainButton {
                id: requestMarker

                required property string modelData
                required property int index

                objectName: "calendarRequest_" + root.month + "_" + root.day.item + "_" + requestMarker.index
                width: markers.width
                height: 27
                text: requestMarker.modelData + ", " + root.day.requestTexts[requestMarker.index]
                onClicked: root.calendar.tapRequest(root.month, root.day.item, requestMarker.index)
                onPressAndHold: root.calendar.tapRequest(root.month, root.day.item, requestMarker.index)

                background: Rectangle {
                    objectName: "calendarRequestBackground_" + root.month + "_" + root.day.item + "_"
                        + requestMarker.index
                    // Clear: the kind shows in its icon and title; lit while the request is open.
                    color: root.day.selectedRequest === requestMarker.index ? "#0CA2D0" : "transparent"
                    border.width: requestMarker.visualFocus ? 2 : 0
                    border.color: Theme.brandColor
                }

                // The kind's small icon: a request to work has its own.
                Image {
                    id: requestIcon

                    objectName: "calendarRequestIcon_" + root.month + "_" + root.day.item + "_" + requestMarker.index
                    x: 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    sourceSize.width: 20
                    sourceSize.height: 20
                    source: Qt.resolvedUrl(root.day.requestTypes[requestMarker.index] === "0"
                        ? "icons/ios7-icon-request-off-gray.svg" : "icons/ios7-icon-request-work-gray.svg")
                }
                Column {
                    anchors.left: requestIcon.right
                    anchors.leftMargin: 2
                    anchors.right: parent.right
                    anchors.rightMargin: 2
                    Text {
                        width: parent.width
                        text: requestMarker.modelData
                        font: Theme.font(Theme.body4, "semibold")
                        color: Theme.darkTextColor
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: root.day.requestTexts[requestMarker.index]
                        font: Theme.font(Theme.body4, "regular")
                        color: Theme.lightTextColor
                        elide: Text.ElideRight
                    }
                }
            }
        }
        // The blank marker: lit while the day's create menu is open.
        Rectangle {
            objectName: "calendarBlank_" + root.month + "_" + root.day.item
            width: parent.width
            height: 27
            color: root.day.highlighted ? "#0CA2D0" : "transparent"
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.outlineVariantLight
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outlineVariantLight
    }
}
