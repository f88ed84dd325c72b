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
    // A value cut at its last line ends in "... more" (the note).
    property bool showsMore: false
    property font captionFont: Theme.font(Theme.body2, "regular")
    // Caption 14 regular over the value in 15 light.
    property font valueFont: Qt.font({
        family: Theme.font(Theme.body1, "light").family,
        weight: Theme.font(Theme.body1, "light").weight,
        pixelSize: 15
    })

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
            objectName: "shiftRowCaption"
            width: parent.width
            textFormat: Text.PlainText
            text: root.caption
            font: root.captionFont
            color: Theme.darkTextColor
        }
        Text {
            id: valueText

            objectName: "shiftRowValue"
            width: parent.width
            textFormat: Text.PlainText
            text: root.value
            font: root.valueFont
            color: root.active ? Theme.sysColorOnSurface : Theme.disabledTextColor
            wrapMode: Text.Wrap
            maximumLineCount: root.valueLines
            elide: Text.ElideRight

            // Over the cut end of the last line.
            Rectangle {
                objectName: "shiftRowMore"
                visible: root.showsMore && valueText.truncated
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: moreLine.implicitWidth + 6
                height: moreLine.implicitHeight
                color: root.color

                Row {
                    id: moreLine

                    anchors.right: parent.right

                    Text {
                        text: "... "
                        font.family: Theme.font(Theme.body2, "regular").family
                        font.pixelSize: 13
                        color: Theme.darkTextColor
                    }
                    Text {
                        text: qsTranslate("Localizable", "more")
                        font.family: Theme.font(Theme.body2, "regular").family
                        font.pixelSize: 13
                        font.underline: true
                        color: Theme.brandColor
                    }
                }
            }
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 15
        width: parent.width - 15
    }
}
