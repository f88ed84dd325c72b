pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A choice among a few texts that drops its list under itself, drawn as the app's fields are: the value on
// white in a light rounded outline with a chevron, the list on the app's menu card.
ComboBox {
    id: root

    font: Theme.font(Theme.body2, "regular")
    leftPadding: 12
    rightPadding: 32

    background: Rectangle {
        objectName: "kvComboFrame"
        implicitWidth: 120
        implicitHeight: 40
        radius: 8
        color: "white"
        border.width: 1
        border.color: root.visualFocus ? Theme.kvBlueBrandColor : Theme.outlineVariantLight
        antialiasing: true
    }
    // A chevron of two short strokes.
    indicator: Item {
        x: root.width - width - 12
        y: (root.height - height) / 2
        width: 12
        height: 8

        Repeater {
            model: 2

            Rectangle {
                required property int index

                x: index === 0 ? 0 : 5
                y: 2.5
                width: 7
                height: 1.6
                radius: 0.8
                rotation: index === 0 ? 40 : -40
                color: root.enabled ? Theme.darkTextColor : Theme.lightTextColor
                antialiasing: true
            }
        }
    }
    contentItem: Text {
        text: root.displayText
        font: root.font
        color: root.enabled ? Theme.darkTextColor : Theme.lightTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    popup.background: Rectangle {
        radius: Theme.containerRadius
        color: "white"
        border.width: 1
        border.color: Theme.outlineVariantLight
        antialiasing: true
    }
}
