pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// An entry of an ActionMenu: its text centred in the brand colour, set in bold when it is the chosen one
// (or the menu's Cancel), over a divider that parts it from the next entry.
KVRowButton {
    id: root

    property bool chosen: false
    property bool emphasised: false
    property bool divided: true

    width: parent ? parent.width : implicitWidth
    implicitHeight: 48
    color: "transparent"
    Accessible.role: Accessible.MenuItem

    contentItem: Text {
        leftPadding: 16
        rightPadding: 16
        text: root.text
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.font(Theme.body1, root.chosen || root.emphasised ? "bold" : "regular")
        color: Theme.kvBlueBrandColor
    }

    KVDivider {
        visible: root.divided
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
