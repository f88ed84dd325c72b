pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// An entry of a KVMenu: the body font on white, the entry under the finger or the keyboard tinted, a chosen
// entry of a checkable menu marked in the brand colour. A menu item has no press action of its own on this
// Qt: the handler gives it one, triggering the entry (and closing the menu) as a tap does.
MenuItem {
    id: root

    implicitHeight: 44
    leftPadding: 16
    rightPadding: 16
    font: Theme.font(Theme.body1, "regular")
    Accessible.name: root.text
    TapGuard.enabled: true
    Accessible.onPressAction: {
        if (root.enabled && root.TapGuard.reachable())
            root.triggered()
    }

    indicator: Text {
        x: root.width - root.rightPadding - width
        anchors.verticalCenter: parent.verticalCenter
        visible: root.checkable && root.checked
        text: "✓"
        font: Theme.font(Theme.body1, "bold")
        color: Theme.kvBlueBrandColor
    }
    contentItem: Text {
        rightPadding: root.checkable ? 24 : 0
        text: root.text
        font: root.font
        color: root.enabled ? Theme.darkTextColor : Theme.lightTextColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 200
        color: root.highlighted || root.down ? Theme.sysColorAccentContainer : "white"
    }
}
