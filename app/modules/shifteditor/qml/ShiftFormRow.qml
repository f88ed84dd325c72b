pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One row of a shift: its caption above its value and a thin line under them. A real control while
// active: a tap, Space, Return and a screen reader's press report it, and the reader says the caption
// with the value.
Rectangle {
    id: root

    property string caption
    property string value
    property bool active: true
    property int valueLines: 1

    signal tapped()

    implicitHeight: column.implicitHeight + 13
    color: press.down && root.active ? Theme.selectedRowColor : "white"

    KVRowButton {
        id: press

        anchors.fill: parent
        // Under the texts, which take no touches; the row draws the pressed look itself.
        z: -1
        pressedColor: "transparent"
        enabled: root.active
        text: root.caption
        Accessible.name: root.value !== "" ? root.caption + ", " + root.value : root.caption
        onClicked: root.tapped()
    }

    Column {
        id: column

        x: 15
        y: 5
        width: parent.width - 30
        spacing: 2

        Text {
            width: parent.width
            textFormat: Text.PlainText
            text: root.caption
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Text {
            width: parent.width
            textFormat: Text.PlainText
            text: root.value
            font: Theme.font(Theme.body1, "light")
            color: root.active ? Theme.sysColorOnSurface : Theme.disabledTextColor
            wrapMode: Text.Wrap
            maximumLineCount: root.valueLines
            elide: Text.ElideRight
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 15
        width: parent.width - 15
    }
}
