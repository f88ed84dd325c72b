pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text link of the login screen: a kit button that draws only its text.
PlainButton {
    id: root

    property color textColor: Theme.brandColor

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.Link

    Text {
        id: label

        text: root.text
        color: root.down ? Qt.darker(root.textColor, 1.3) : root.textColor
        font: Theme.font(Theme.body2, "semibold")
    }
}
