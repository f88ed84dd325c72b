pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar over an availability page: its title on the left, its buttons on the right. The title gives way to the
// buttons (elided) on a narrow phone rather than running under them.
Rectangle {
    id: bar

    property string title
    default property alias buttons: row.data

    width: parent ? parent.width : 0
    height: 56
    color: "white"

    Text {
        x: 16
        width: Math.max(0, row.x - x - 8)
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        elide: Text.ElideRight
        font: Theme.font(Theme.body1, "bold")
        color: Theme.darkTextColor
    }
    Row {
        id: row

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
