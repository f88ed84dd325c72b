pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The birthday's day wheels: the kit's month, day and year wheels, from the first day of 1900 up to the latest
// day allowed; a turn past it springs back. "Done" answers the day the wheels rest on, "Cancel" nothing.
Rectangle {
    id: root

    required property date initialDate
    required property date latestDate

    signal done(int year, int month, int day)
    signal cancelled()

    objectName: "editProfileBirthdayPicker"
    color: "white"

    DateWheelModel {
        id: wheels

        mode: DateWheelModel.Date
        minimumDate: new Date(1900, 0, 1)
        maximumDate: root.latestDate
        date: root.initialDate
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Birthday")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "editProfileBirthdayCancel"
        trailingName: "editProfileBirthdayDone"
        onLeadingTapped: root.cancelled()
        onTrailingTapped: root.done(wheels.date.getFullYear(), wheels.date.getMonth() + 1, wheels.date.getDate())
    }

    DateWheelView {
        objectName: "editProfileBirthdayWheels"
        anchors.top: bar.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 320)
        model: wheels
    }
}
