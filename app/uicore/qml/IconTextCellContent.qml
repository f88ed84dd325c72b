pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// What the three icon-and-text rows share: the round icon, the one multi-line label, the indicator and
// the hairline under the text.
Item {
    id: root

    required property IconTextCellModel model
    property real iconDiameter: 40
    property real iconSize: 22
    property bool topAligned: false

    Rectangle {
        id: iconBackground

        x: 16
        y: root.topAligned ? 16 : (root.height - height) / 2
        width: root.iconDiameter
        height: root.iconDiameter
        radius: root.iconDiameter / 2
        color: root.model.tintsIconWhite ? Theme.brandColor : Theme.lightGrayBackgroundColor
        border.width: root.model.tintsIconWhite ? 0 : 1
        border.color: Theme.outlineVariantLight

        ThemeIcon {
            objectName: "cellIcon"
            anchors.centerIn: parent
            size: root.iconSize
            source: root.model.displayIcon
            visible: String(root.model.icon) !== ""
        }
    }
    Text {
        objectName: "cellText"
        x: iconBackground.x + root.iconDiameter + 12
        width: (indicator.visible ? indicator.x - 8 : root.width - 16) - x
        y: root.topAligned ? 14 : (root.height - height) / 2
        height: root.topAligned ? root.height - 28 : implicitHeight
        textFormat: Text.RichText
        text: root.model.styledText
        wrapMode: Text.WordWrap
        lineHeight: 1.1
        clip: true
    }
    ThemeIcon {
        id: indicator

        objectName: "cellIndicator"
        x: root.width - 16 - width
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        source: root.model.indicator
        visible: String(root.model.indicator) !== ""
        opacity: 0.6
    }
    Rectangle {
        x: iconBackground.x + root.iconDiameter + 12
        width: root.width - x
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
