pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// What the list slot shows until the schedule list of the design in use takes its place.
Rectangle {
    id: root

    property bool isNewDesignEnabled

    objectName: "myScheduleListPlaceholder"
    color: Theme.lightGrayBackgroundColor

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 320)
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.rgba(Theme.brandColor.r, Theme.brandColor.g, Theme.brandColor.b, 0.12)

            ThemeIcon {
                anchors.centerIn: parent
                size: 34
                source: Theme.tinted(Theme.image("ios7-nav-my-schedule"), Theme.brandColor)
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Your schedule")
            color: Theme.darkTextColor
            font: Theme.font(Theme.head4, "semibold")
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("The week list is not part of this version yet.")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }
}
