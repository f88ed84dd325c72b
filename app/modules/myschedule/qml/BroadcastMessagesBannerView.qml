pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The banner of unread store messages; a tap opens the messages.
Rectangle {
    id: root

    property string title
    property string message

    signal tapped()

    objectName: "broadcastMessagesBanner"
    color: tap.down ? Qt.darker(Theme.sysColorWarningContainer, 1.05) : Theme.sysColorWarningContainer

    ThemeIcon {
        id: icon

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        source: Theme.tinted(Theme.symbol("bell.fill"), Theme.sysColorWarning)
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: root.title
            elide: Text.ElideRight
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "semibold")
        }
        Text {
            width: parent.width
            text: root.message
            elide: Text.ElideRight
            color: Theme.lightTextColor
            font: Theme.font(Theme.body4, "regular")
        }
    }

    ThemeIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.lightTextColor)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outlineVariantLight
    }

    PlainButton {
        id: tap

        anchors.fill: parent
        // Under the other children, so a control among them still takes its own taps.
        z: -1
        text: root.title
        onClicked: root.tapped()
    }
}
