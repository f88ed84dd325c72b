pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The band between the two shifts of a classic swap card.
Rectangle {
    objectName: "swappingWithBanner"
    implicitWidth: 320
    implicitHeight: 20
    color: Theme.disabledTextColor

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 20

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            sourceSize.width: 28
            sourceSize.height: 28
            source: Qt.resolvedUrl("icons/swap.svg")
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Swapping With")
            color: Theme.darkTextColor
            font: Theme.font(Theme.body3, "regular")
        }
    }
}
