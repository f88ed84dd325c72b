pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A form row of free text: the title over the text (or its placeholder), 118 points high; a tap asks
// for the editor when the row takes touches.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: 118
    height: implicitHeight
    color: tap.down && root.row.enabled ? Theme.selectedRowColor : "white"
    Accessible.description: root.row.value

    FormRowTitle {
        id: title

        x: 15
        y: 10
        width: parent.width - 30
        title: root.row.title
        mandatory: root.row.required
    }
    Text {
        objectName: "formValue_" + root.row.key
        anchors.top: title.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        x: 15
        width: parent.width - 30
        textFormat: Text.PlainText
        text: root.row.value.length > 0 ? root.row.value : root.row.placeholder
        font: Theme.font(Theme.body2, "regular")
        color: root.row.value.length === 0 ? Theme.disabledTextColor : Theme.lightTextColor
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 15
        width: parent.width - 15
    }
    PlainButton {
        id: tap

        anchors.fill: parent
        // Under the other children, so a control among them still takes its own taps.
        z: -1
        enabled: root.row.enabled
        text: root.row.title
        onClicked: root.form.tap(root.row.key)
    }
}
