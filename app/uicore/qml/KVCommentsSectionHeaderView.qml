pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The header over a list's comments.
Item {
    id: root

    required property string title
    property bool isPad: false
    /** Lists that colour the title their own way name the colour. */
    property color titleColor: Theme.lightTextColor

    objectName: "commentsSectionHeader"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.KVCommentsSectionHeaderView, root.isPad)

    Rectangle {
        anchors.fill: parent
        color: Theme.lightGrayBackgroundColor
    }
    Text {
        objectName: "commentsTitleLabel"
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.font(Theme.body3, "semibold")
        color: root.titleColor
    }
}
