pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A caption in light text followed at once by its value, in dark text unless told otherwise.
Row {
    id: root

    property string caption
    property string value
    property color valueColor: Theme.darkTextColor
    // The older screens draw the caption's last character (its trailing blanks aside) as the value is drawn.
    property bool tailStyled: false
    readonly property int tailAt: {
        const at = root.caption.replace(/\s+$/, "").length - 1
        return root.tailStyled && at >= 0 ? at : root.caption.length
    }

    Text {
        objectName: "captionText"
        text: root.caption.slice(0, root.tailAt)
        textFormat: Text.PlainText
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    Text {
        objectName: "captionValue"
        width: Math.min(implicitWidth, Math.max(0, root.width - x))
        text: root.caption.slice(root.tailAt) + root.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.valueColor
        font: Theme.font(Theme.body3, "medium")
    }
}
