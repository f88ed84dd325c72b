pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the front's bar, in white on the brand colour; a kit button, so a keyboard and a
// screen reader press it too.
PlainButton {
    id: root

    property string title

    signal tapped()

    implicitWidth: label.implicitWidth + 20
    height: 40
    opacity: enabled ? 1 : 0.45
    text: root.title
    onClicked: root.tapped()

    Text {
        id: label

        anchors.centerIn: parent
        text: root.title
        color: root.down ? Qt.rgba(1, 1, 1, 0.6) : "white"
        font: Theme.font(Theme.body2, "semibold")
    }
}
