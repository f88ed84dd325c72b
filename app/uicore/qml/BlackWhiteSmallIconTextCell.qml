pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// The small icon-and-text row: the icon as drawn on a pale round background; a selected row turns the
// list's selection colour.
Item {
    id: root

    required property IconTextCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    objectName: "blackWhiteSmallIconTextCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.BlackWhiteSmallIconTextCell, root.isPad)
    Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(root, root.model.selectionColor)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    IconTextCellContent {
        anchors.fill: parent
        model: root.model
        iconDiameter: 32
        iconSize: 18
    }
}
