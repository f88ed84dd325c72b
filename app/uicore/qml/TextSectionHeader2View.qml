pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A section's plain text header, taller on tablets.
Item {
    id: root

    required property string text
    property bool isPad: false

    objectName: "textSectionHeader"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.TextSectionHeader2View, root.isPad)

    Rectangle {
        anchors.fill: parent
        color: Theme.lightGrayBackgroundColor
    }
    Text {
        objectName: "textSectionLabel"
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.font(root.isPad ? Theme.body1 : Theme.body2, "semibold")
        color: Theme.darkTextColor
    }
    Rectangle {
        width: root.width
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
