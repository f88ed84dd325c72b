pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The row of a comment list without comments: one italic hint.
Item {
    id: root

    required property KVNoCommentsCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    objectName: "noCommentsCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.KVNoCommentsTableViewCell, root.isPad)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    Text {
        objectName: "noCommentsHint"
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.model.hintHidden
        text: root.model.hint
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.font(Theme.body2, "italic")
        color: Theme.lightTextColor
    }
}
