pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the front's bar, in white on the brand colour.
Item {
    id: root

    property string title

    signal tapped()

    implicitWidth: label.implicitWidth + 20
    height: 40
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.tapped()

    Text {
        id: label

        anchors.centerIn: parent
        text: root.title
        color: tap.pressed ? Qt.rgba(1, 1, 1, 0.6) : "white"
        font: Theme.font(Theme.body2, "semibold")
    }
    TapHandler {
        id: tap

        onTapped: root.tapped()
    }
}
