pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The up and down arrows that step to the previous and next message; its `text` says which.
PlainButton {
    id: root

    property string glyph

    signal tapped()

    width: 36
    height: 36
    opacity: enabled ? 1 : 0.3
    onClicked: root.tapped()

    Text {
        anchors.centerIn: parent
        text: root.glyph
        color: Theme.blueTextColor
        font: Theme.font(Theme.body2, "regular")
    }
}
