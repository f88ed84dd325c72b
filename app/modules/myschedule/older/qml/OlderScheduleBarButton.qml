pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the day's bar: the primary colour on the bar's white, a light wash while pressed.
KVButton {
    id: root

    flat: true
    font: Theme.font(Theme.body2, "medium")
    palette.buttonText: Theme.sysColorPrimary
    leftPadding: 12
    rightPadding: 12
    background: Rectangle {
        implicitHeight: 40
        radius: 8
        color: root.down ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
        border.width: root.visualFocus ? 1 : 0
        border.color: Theme.sysColorPrimary
    }
}
