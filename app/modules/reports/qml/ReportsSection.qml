pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A titled, bordered table of the report; its rows go inside.
Column {
    id: root

    property string title
    default property alias rows: table.data

    spacing: 6

    Text {
        x: 4
        textFormat: Text.PlainText
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.body1, "semibold")
    }
    Rectangle {
        width: root.width
        height: table.implicitHeight + 2
        border.color: "#D1D1D1"
        border.width: 1
        color: "white"

        Column {
            id: table

            x: 1
            y: 1
            width: parent.width - 2
        }
    }
}
