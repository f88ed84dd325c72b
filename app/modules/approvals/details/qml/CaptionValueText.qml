pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A caption in light text followed at once by its value, in dark text unless told otherwise.
Row {
    id: root

    property string caption
    property string value
    property color valueColor: Theme.darkTextColor

    Text {
        text: root.caption
        textFormat: Text.PlainText
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    Text {
        width: Math.min(implicitWidth, Math.max(0, root.width - x))
        text: root.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.valueColor
        font: Theme.font(Theme.body3, "medium")
    }
}
