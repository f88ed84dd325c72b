pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// A blocking overlay: a spinner, "Processing..." and a "Cancel" button that emits closeAction. It stays
// until its owner removes it.
Rectangle {
    id: root

    signal closeAction()

    objectName: "progressAlert"
    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.35)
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
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Processing...")
                    font: Theme.font(Theme.body1, "semibold")
                    color: "black"
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }

            PlainButton {
                objectName: "progressAlertCancel"
                width: parent.width
                height: cancelText.implicitHeight
                text: cancelText.text
                onClicked: root.closeAction()

                Text {
                    id: cancelText

                    anchors.centerIn: parent
                    text: qsTr("Cancel")
                    font: Theme.font(Theme.head4, "semibold")
                    color: Theme.brandColor
                }
            }
        }
    }
}
