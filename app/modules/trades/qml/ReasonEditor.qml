pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// The free-text reason of the trade screens: a white multi-line field with a placeholder while empty.
// The model decides how much of the text it keeps; the field shows what it kept.
Rectangle {
    id: root

    property string text
    property string placeholder
    property color textColor: Theme.sysColorOnSurface

    signal edited(string text)

    /** Gives the field the keyboard, as a reason page does when its comment opens. */
    function focusField() {
        field.forceActiveFocus()
    }

    width: parent ? parent.width : 320
    height: Math.max(100, field.implicitHeight + 16)
    radius: 10
    color: "white"
    border.width: 1
    border.color: Theme.outlineVariantLight

    Basic.TextArea {
        id: field

        objectName: root.objectName + "Field"
        anchors.fill: parent
        anchors.margins: 4
        text: root.text
        placeholderText: root.placeholder
        placeholderTextColor: Theme.sysColorOnSurfaceVariantLow
        wrapMode: TextEdit.Wrap
        color: root.textColor
        font: Theme.font(Theme.body2, "regular")
        background: null
        onTextChanged: {
            if (text !== root.text)
                root.edited(text)
        }
    }
}
