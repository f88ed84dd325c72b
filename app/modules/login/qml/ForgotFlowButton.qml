pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The white call-to-action button of the recovery screens.
KVButton {
    id: root

    width: parent ? parent.width : 270
    height: 46
    contentItem: Text {
        text: root.text
        color: Theme.brandColor
        font: Theme.font(Theme.body1, "semibold")
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 8
        color: root.down ? "#E6ECF2" : "white"
    }
}
