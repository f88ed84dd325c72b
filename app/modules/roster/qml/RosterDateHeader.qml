pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Roster

// The day shown: the previous day, the day's title and the calendar (both open the date picker), the
// next day.
Rectangle {
    id: root

    required property RosterMasterListViewController controller

    signal calendarRequested()

    objectName: "rosterDateHeader"
    height: 44
    color: "white"

    component HeaderButton: PlainButton {
        id: button

        property url image
        property string name

        signal tapped()

        width: 44
        height: 44
        objectName: button.name
        onClicked: button.tapped()

        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 36
            radius: 18
            color: button.down ? Theme.lightGrayBackgroundColor : "transparent"
        }
        ThemeIcon {
            anchors.centerIn: parent
            size: 20
            source: button.image
        }
    }

    HeaderButton {
        anchors.left: parent.left
        anchors.leftMargin: 4
        name: "rosterPreviousDayButton"
        image: Qt.resolvedUrl("icons/roster-chevron-left.svg")
        text: qsTranslate("Localizable", "Previous Day")
        onTapped: root.controller.previousDay()
    }

    Row {
        anchors.centerIn: parent
        spacing: 5

        TextButton {
            objectName: "rosterDateTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.controller.dateTitle
            // Open Sans 18, between the theme's sizes.
            font.family: Theme.font(Theme.body1, "regular").family
            font.weight: Theme.font(Theme.body1, "regular").weight
            font.pixelSize: 18
            color: "black"

            onClicked: root.calendarRequested()
        }
        HeaderButton {
            anchors.verticalCenter: parent.verticalCenter
            name: "rosterCalendarButton"
            image: Qt.resolvedUrl("icons/roster-calendar.svg")
            text: qsTranslate("Localizable", "Select Date")
            onTapped: root.calendarRequested()
        }
    }

    HeaderButton {
        anchors.right: parent.right
        anchors.rightMargin: 4
        name: "rosterNextDayButton"
        image: Qt.resolvedUrl("icons/roster-chevron-right.svg")
        text: qsTranslate("Localizable", "Next Day")
        onTapped: root.controller.nextDay()
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
