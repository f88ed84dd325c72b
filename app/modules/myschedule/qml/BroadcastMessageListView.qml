pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The store's broadcast messages over the schedule, newest first, with a close button.
Rectangle {
    id: root

    required property BroadcastMessageListViewModel viewModel

    objectName: "broadcastMessageList"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    // Touches stay on the sheet.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: header

        width: parent.width
        height: 52
        color: "white"

        Text {
            objectName: "broadcastMessageListTitle"
            anchors.centerIn: parent
            text: qsTr("Broadcast Messages")
            color: Theme.darkTextColor
            font: Theme.font(Theme.head5, "semibold")
        }
        Item {
            objectName: "broadcastMessageListClose"
            anchors.right: parent.right
            width: 52
            height: parent.height

            ThemeIcon {
                anchors.centerIn: parent
                size: 24
                source: Theme.tinted(Theme.image("multiply-circle-fill"), Theme.outlineVariant)
            }
            PlainButton {
                anchors.fill: parent
                // Under the other children, so a control among them still takes its own taps.
                z: -1
                text: qsTr("Close")
                onClicked: root.viewModel.dismiss()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.outlineVariantLight
        }
    }

    ListView {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        topMargin: 12
        bottomMargin: 12
        spacing: 10
        model: root.viewModel.messages
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            id: card

            required property string title
            required property string message
            required property string dateText
            required property bool isWarning

            // A readable measure on the wide screen.
            width: Math.min(ListView.view.width - 24, 640)
            x: (ListView.view.width - width) / 2
            height: body.implicitHeight + 28
            radius: 10
            color: "white"
            border.color: card.isWarning ? Theme.sysColorWarning : Theme.outlineVariantLight
            border.width: 1

            Column {
                id: body

                x: 14
                y: 14
                width: parent.width - 28
                spacing: 4

                Text {
                    width: parent.width
                    text: card.title
                    visible: text.length > 0
                    wrapMode: Text.WordWrap
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "semibold")
                }
                Text {
                    width: parent.width
                    text: card.message
                    wrapMode: Text.WordWrap
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                Text {
                    width: parent.width
                    text: card.dateText
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body5, "regular")
                }
            }
        }
    }

    Basic.Label {
        anchors.centerIn: parent
        visible: root.viewModel.isEmpty
        text: qsTr("No messages from your store")
        color: Theme.lightTextColor
        font: Theme.font(Theme.body2, "regular")
    }
}
