pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The settings' on/off switch, tinted in the brand colour while on.
KVSwitch {
    id: root

    padding: 0
    implicitWidth: 51
    implicitHeight: 31
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        implicitWidth: 51
        implicitHeight: 31
        radius: height / 2
        color: root.checked ? Theme.brandColor : Theme.outlineVariant

        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 27
            height: 27
            radius: width / 2
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.08)

            Behavior on x {
                NumberAnimation { duration: 120 }
            }
        }
    }
    contentItem: Item {}
}
