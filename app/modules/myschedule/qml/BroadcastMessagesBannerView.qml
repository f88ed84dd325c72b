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
    color: tap.pressed ? Qt.darker(Theme.sysColorWarningContainer, 1.05) : Theme.sysColorWarningContainer
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.tapped()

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

    TapHandler {
        id: tap

        onTapped: root.tapped()
    }
}
