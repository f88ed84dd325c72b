pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A row of a day that is no shift: an auto-trade rule, the approved time off, the open shifts or
// "Not Scheduled". A grey bar, the texts and a chevron; the day block handles the tap.
KVRowButton {
    id: root

    property string title
    property string titleName
    // Lines under the title (the time off's own texts), each once.
    property list<string> lines
    property string linesName
    property real minimumHeight: 24
    property color barColor: Theme.outlineVariant
    property bool showsBar: true
    property color titleColor: Theme.sysColorOnSurfaceVariantLow
    property font titleFont: Theme.font(Theme.body2, "regular", 0.25)

    signal tapped()

    implicitHeight: Math.max(minimumHeight, texts.implicitHeight)
    text: root.title + (root.lines.length > 0 ? ", " + root.lines[0] : "")
    onClicked: root.tapped()

    Rectangle {
        visible: root.showsBar
        width: 4
        height: Math.max(24, root.height)
        anchors.verticalCenter: parent.verticalCenter
        radius: 4
        color: root.barColor
        antialiasing: true
    }

    Column {
        id: texts

        x: root.showsBar ? 20 : 0
        width: parent.width - x - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Text {
            objectName: root.titleName
            width: parent.width
            wrapMode: Text.Wrap
            text: root.title
            font: root.titleFont
            color: root.titleColor
            lineHeight: 20
            lineHeightMode: Text.FixedHeight
        }
        Repeater {
            model: root.lines

            delegate: Text {
                required property string modelData

                objectName: root.linesName
                width: texts.width
                wrapMode: Text.Wrap
                text: modelData
                font: Theme.font(Theme.body3, "regular", 0.4)
                color: Theme.sysColorOnSurfaceVariantLow
                lineHeight: 16
                lineHeightMode: Text.FixedHeight
            }
        }
    }

    ThemeIcon {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        source: Theme.symbol("chevron.forward")
    }
}
