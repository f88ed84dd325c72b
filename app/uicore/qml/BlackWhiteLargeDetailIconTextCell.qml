pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// The tall icon-and-text row for longer details: the icon and the lines start at the top.
Item {
    id: root

    required property IconTextCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    objectName: "blackWhiteLargeDetailIconTextCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.BlackWhiteLargeDetailIconTextCell, root.isPad)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    IconTextCellContent {
        anchors.fill: parent
        model: root.model
        iconDiameter: 40
        iconSize: 22
        topAligned: true
    }
}
