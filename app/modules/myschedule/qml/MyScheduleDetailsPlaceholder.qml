pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The tablet's detail column before a day or shift is chosen.
Rectangle {
    id: root

    property bool isNewDesignEnabled

    objectName: "myScheduleDetailsPlaceholder"
    color: "white"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 300)
        spacing: 10

        ThemeIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
            source: Theme.tinted(Theme.image("ios7-nav-my-schedule"), Theme.outlineVariant)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Choose a day or a shift to see its details")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }
}
