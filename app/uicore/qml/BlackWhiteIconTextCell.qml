pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// The regular icon-and-text row: a white icon on a round brand-coloured background, up to three lines
// and an optional indicator.
Item {
    id: root

    required property IconTextCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    objectName: "blackWhiteIconTextCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.BlackWhiteIconTextCell, root.isPad)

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
    }
}
