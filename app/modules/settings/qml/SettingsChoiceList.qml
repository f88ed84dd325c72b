pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// Rows of choices, the chosen one checked; a tap anywhere on a row chooses it.
Column {
    id: root

    required property var model
    property string rowNamePrefix: "choiceRow"
    // Where a row's divider starts; 0 runs it under the row's whole width.
    property real dividerInset: 16

    signal chosen(string choice)

    Repeater {
        model: root.model

        delegate: Rectangle {
            id: row

            required property settingsChoiceRow row
            required property int index

            objectName: root.rowNamePrefix + row.index
            width: root.width
            height: Math.max(label.implicitHeight + 32, 48)
            color: tap.down ? Theme.selectedRowColor : "white"

            Text {
                id: label

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16 - 48
                wrapMode: Text.WordWrap
                text: row.row.title
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            Checkmark {
                checked: row.row.selected
            }
            KVDivider {
                objectName: root.rowNamePrefix + "Divider" + row.index
                anchors.bottom: parent.bottom
                x: root.dividerInset
                width: parent.width - x
                color: Theme.outlineVariantLight
            }
            KVRadioRow {
                id: tap

                anchors.fill: parent
                // Under the other children, so a control among them still takes its own taps; the row draws the
                // pressed look itself.
                z: -1
                pressedColor: "transparent"
                chosen: row.row.selected
                text: row.row.title
                onClicked: root.chosen(row.row.choice)
            }
        }
    }
}
