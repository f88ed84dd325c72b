pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The login box's biometric control: the stored credential of the typed user name.
Row {
    id: root

    required property AuthenticationViewController controller

    objectName: "touchIdContainer"
    spacing: 8

    Rectangle {
        width: 24
        height: 24
        radius: 12
        color: Theme.brandColor
        anchors.verticalCenter: parent.verticalCenter

        Text {
            anchors.centerIn: parent
            text: root.controller.biometricImage === "faceId" ? "☺" : "◉"
            color: "white"
            font.pixelSize: 14
        }
    }
    LinkButton {
        objectName: "touchIdLabel"
        anchors.verticalCenter: parent.verticalCenter
        text: root.controller.biometricText
        onClicked: root.controller.touchIdSelected()
    }
}
