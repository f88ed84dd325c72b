pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The approve and deny buttons of the approval screens: brand-blue text in a brand-blue frame.
KVButton {
    id: root

    implicitWidth: 136
    implicitHeight: 32
    font: Theme.font(Theme.body2, "medium")
    contentItem: Text {
        text: root.text
        font: root.font
        color: Theme.brandColor
        opacity: root.enabled ? 1 : 0.4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        color: root.down ? Qt.rgba(0.05, 0.64, 0.82, 0.12) : "white"
        border.color: Theme.brandColor
        border.width: 1
        opacity: root.enabled ? 1 : 0.4
    }
}
