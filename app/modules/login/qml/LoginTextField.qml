pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A field of the login box: a rounded outline that takes the brand colour while it has the focus.
TextField {
    id: root

    height: 46
    leftPadding: 14
    rightPadding: 14
    font: Theme.font(Theme.body1, "regular")
    color: Theme.darkTextColor
    placeholderTextColor: Theme.disabledTextColor
    selectByMouse: true
    // A screen reader names the field by what it asks for.
    Accessible.name: root.placeholderText

    background: Rectangle {
        radius: 8
        color: root.activeFocus ? "white" : "#F6F7F8"
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Theme.brandColor : "#D9DDE1"
    }
}
