pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// The birthday's day wheels: month, day and year, from the day given up to the latest day allowed. The
// days follow the month and year turned to; "Done" answers the day the wheels rest on.
Rectangle {
    id: root

    required property date initialDate
    required property date latestDate

    readonly property int firstYear: 1900
    readonly property int chosenYear: root.firstYear + Math.max(0, year.currentIndex)
    readonly property int chosenMonth: Math.max(0, month.currentIndex) + 1
    readonly property int daysInMonth: new Date(root.chosenYear, root.chosenMonth, 0).getDate()

    signal done(int year, int month, int day)
    signal cancelled()

    objectName: "editProfileBirthdayPicker"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Birthday")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "editProfileBirthdayCancel"
        trailingName: "editProfileBirthdayDone"
        onLeadingTapped: root.cancelled()
        onTrailingTapped: root.done(root.chosenYear, root.chosenMonth, Math.max(0, day.currentIndex) + 1)
    }

    Row {
        anchors.top: bar.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Basic.Tumbler {
            id: month

            objectName: "editProfileBirthdayMonth"
            width: 130
            height: 200
            visibleItemCount: 5
            model: 12
            currentIndex: root.initialDate.getMonth()
            delegate: WheelText {
                text: Qt.locale().standaloneMonthName(index, Locale.LongFormat)
            }
        }
        Basic.Tumbler {
            id: day

            objectName: "editProfileBirthdayDay"
            width: 56
            height: 200
            visibleItemCount: 5
            model: root.daysInMonth
            currentIndex: root.initialDate.getDate() - 1
            delegate: WheelText {
                text: String(index + 1)
            }
        }
        Basic.Tumbler {
            id: year

            objectName: "editProfileBirthdayYear"
            width: 80
            height: 200
            visibleItemCount: 5
            model: root.latestDate.getFullYear() - root.firstYear + 1
            currentIndex: root.initialDate.getFullYear() - root.firstYear
            delegate: WheelText {
                text: String(root.firstYear + index)
            }
        }
    }

    component WheelText: Text {
        required property int index

        font: Theme.font(Theme.body1, "regular")
        color: Theme.darkTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 1.0 - Math.abs(Basic.Tumbler.displacement) / 3
    }
}
