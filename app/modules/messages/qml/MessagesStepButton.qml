pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The up and down arrows that step to the previous and next message.
Item {
    id: root

    property string glyph

    signal tapped()

    width: 36
    height: 36
    opacity: enabled ? 1 : 0.3
    Accessible.role: Accessible.Button
    Accessible.name: root.objectName
    Accessible.onPressAction: root.tapped()

    Text {
        anchors.centerIn: parent
        text: root.glyph
        color: Theme.blueTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
