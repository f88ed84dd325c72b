pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A button that reads as its text only (Edit, Delete, Mark as Read, the bar's Cancel and Done).
PlainButton {
    id: root

    property color color: Theme.kvBlueBrandColor
    property color disabledColor: Theme.lightTextColor
    property font textFont: Theme.font(Theme.body2, "medium")

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: Text {
        text: root.text
        font: root.textFont
        color: root.enabled ? root.color : root.disabledColor
        verticalAlignment: Text.AlignVCenter
    }
}
