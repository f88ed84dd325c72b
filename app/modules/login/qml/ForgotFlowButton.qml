pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The white call-to-action button of the recovery screens.
Button {
    id: root

    width: parent ? parent.width : 270
    height: 46
    Accessible.name: objectName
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
