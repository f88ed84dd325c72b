pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The checkmark of a selected row, laid over the row at its trailing edge; it does not change the row's
// size. Put it inside the row: `Checkmark { checked: root.isSelected }`.
ThemeIcon {
    id: root

    property bool checked: false
    property color tint: Theme.brandColor
    // Space between the mark and the row's trailing edge.
    property real trailingPadding: 15

    objectName: "checkmark"
    visible: checked
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: trailingPadding
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    size: 16
    source: Theme.tinted(Theme.symbol("checkmark"), tint)
}
