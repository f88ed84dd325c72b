pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The red banner over a screen whose data cannot load: no network, pull down to refresh. Whoever shows it
// decides when.
Rectangle {
    id: root

    objectName: "noConnectionView"
    implicitWidth: 320
    implicitHeight: row.implicitHeight + 8
    color: Theme.redBackgroundColor

    Row {
        id: row

        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 16
        spacing: 8

        ThemeIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            source: Theme.image("ios7-icon-exclaimation-white")
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                text: qsTranslate("Localizable", "No Network Connection")
                font: Theme.font(Theme.body3, "italic")
                color: "white"
            }
            Text {
                text: qsTranslate("Localizable", "Pull Down to Refresh")
                font: Theme.font(Theme.body4, "regular")
                color: "white"
            }
        }
    }
}
