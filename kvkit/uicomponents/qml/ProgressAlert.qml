pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// A blocking overlay: a spinner, the message ("Processing..." without one) and a button that emits
// closeAction ("Cancel" unless titled otherwise; none when the owner has nothing for it to do). It stays
// until its owner removes it.
Rectangle {
    id: root

    property string message
    property bool hasAction: true
    property string actionTitle: qsTr("Cancel")

    signal closeAction()

    objectName: "progressAlert"
    anchors.fill: parent
    color: Theme.dimColor
    z: 900

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    BlurView {
        id: card

        objectName: "progressAlertCard"
        anchors.centerIn: parent
        width: Math.min(270, root.width)
        height: content.height + 50
        radius: 20
        style: BlurView.SystemMaterial

        Column {
            id: content

            y: 25
            width: parent.width
            spacing: 14

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20

                Basic.BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 30
                    implicitHeight: 30
                    running: root.visible
                    palette.dark: Theme.brandColor
                }

                Text {
                    objectName: "progressAlertMessage"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, card.width - 90)
                    wrapMode: Text.Wrap
                    text: root.message.length > 0 ? root.message : qsTr("Processing...")
                    font: Theme.font(Theme.body1, "semibold")
                    color: "black"
                }
            }

            Rectangle {
                visible: root.hasAction
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }

            PlainButton {
                objectName: "progressAlertCancel"
                visible: root.hasAction
                width: parent.width
                height: cancelText.implicitHeight
                text: cancelText.text
                onClicked: root.closeAction()

                Text {
                    id: cancelText

                    anchors.centerIn: parent
                    text: root.actionTitle
                    font: Theme.font(Theme.head4, "semibold")
                    color: Theme.brandColor
                }
            }
        }
    }
}
