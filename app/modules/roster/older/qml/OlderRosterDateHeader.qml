pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderRoster

// The day shown: the previous day, the day's title and the calendar (both open the date chooser), the
// next day.
Rectangle {
    id: root

    required property OlderRosterDay controller

    signal calendarRequested()

    objectName: "olderRosterDateHeader"
    height: 44
    color: "white"

    OlderRosterBarButton {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        objectName: "olderRosterPreviousDayButton"
        iconSize: 20
        pressedColor: Theme.lightGrayBackgroundColor
        image: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-chevron-left.svg"
        accessibleName: qsTranslate("Localizable", "Previous Day")
        onTapped: root.controller.previousDay()
    }

    Row {
        anchors.centerIn: parent
        spacing: 5

        TextButton {
            objectName: "olderRosterDateTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.controller.dateTitle
            font: Theme.font(Theme.head5, "regular")
            color: "black"

            onClicked: root.calendarRequested()
        }
        OlderRosterBarButton {
            anchors.verticalCenter: parent.verticalCenter
            objectName: "olderRosterCalendarButton"
            iconSize: 20
            pressedColor: Theme.lightGrayBackgroundColor
            image: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-calendar.svg"
            accessibleName: qsTranslate("Localizable", "Select Date")
            onTapped: root.calendarRequested()
        }
    }

    OlderRosterBarButton {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        objectName: "olderRosterNextDayButton"
        iconSize: 20
        pressedColor: Theme.lightGrayBackgroundColor
        image: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-chevron-right.svg"
        accessibleName: qsTranslate("Localizable", "Next Day")
        onTapped: root.controller.nextDay()
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
