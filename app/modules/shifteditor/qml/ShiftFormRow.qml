pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One row of a shift: its caption above its value and a thin line under them. Only draws; a tap is
// reported when the row is active.
Rectangle {
    id: root

    property string caption
    property string value
    property bool active: true
    property int valueLines: 1

    signal tapped()

    implicitHeight: column.implicitHeight + 13
    color: tap.pressed && root.active ? Theme.selectedRowColor : "white"
    Accessible.role: Accessible.Button
    Accessible.name: root.caption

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
    TapHandler {
        id: tap

        enabled: root.active
        onTapped: root.tapped()
    }
}
