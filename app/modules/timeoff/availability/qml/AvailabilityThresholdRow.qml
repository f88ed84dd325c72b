pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.TimeOff

// One schedule threshold: its title, the min (and max) fields and the first failed check. A keystroke the
// row does not take is undone; the number is read by the screen model's one rule.
Rectangle {
    id: root

    required property thresholdRow row
    required property VXQAvailabilityViewController controller

    objectName: "thresholdRow " + root.row.kind
    height: 64 + (root.row.error !== "" ? 20 : 0)
    color: "white"

    component NumberField: TextField {
        id: field

        property bool isMax: false
        property string accepted: ""

        width: 72
        height: 36
        enabled: root.row.editable
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        horizontalAlignment: Text.AlignHCenter
        font: Theme.font(Theme.body1, "regular")
        Component.onCompleted: {
            field.text = field.isMax ? root.row.maxText : root.row.minText
            field.accepted = field.text
        }
        onTextEdited: {
            if (!root.controller.thresholdAccepts(root.row.kind, field.text)) {
                field.text = field.accepted
                return
            }
            field.accepted = field.text
            root.controller.setThresholdText(root.row.kind, field.isMax, field.text)
        }
        onEditingFinished: {
            field.text = root.controller.finishThresholdText(root.row.kind, field.isMax, field.text)
            field.accepted = field.text
        }
        background: Rectangle {
            radius: 6
            color: field.enabled ? "white" : Theme.lightGrayBackgroundColor
            border.color: Theme.outlineVariant
        }
    }

    Text {
        x: 16
        y: 12
        width: parent.width - fields.width - 40
        wrapMode: Text.WordWrap
        text: root.row.title
        font: Theme.font(Theme.body2, "medium")
        color: Theme.darkTextColor
    }
    Row {
        id: fields

        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 10
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.row.minLabel
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        NumberField {
            objectName: "thresholdMin " + root.row.kind
        }
        Text {
            visible: root.row.hasMax
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Max")
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        NumberField {
            objectName: "thresholdMax " + root.row.kind
            visible: root.row.hasMax
            isMax: true
        }
    }
    Text {
        objectName: "thresholdError " + root.row.kind
        visible: root.row.error !== ""
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        text: root.row.error
        font: Theme.font(Theme.body3, "regular")
        color: "#CC0000"
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
