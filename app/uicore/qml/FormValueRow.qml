pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A form row with its title on the left and its value on the right; a row that opens a chooser shows
// the chevron. A tap is reported only when the row takes touches.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: 45
    height: implicitHeight
    color: tap.down && root.row.enabled ? Theme.selectedRowColor : "white"
    Accessible.description: root.row.value

    FormRowTitle {
        id: title

        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width * 0.45)
        title: root.row.title
        mandatory: root.row.required
    }
    Text {
        objectName: "formValue_" + root.row.key
        anchors.left: title.right
        anchors.leftMargin: 12
        anchors.right: chevron.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        text: root.row.value.length > 0 ? root.row.value : root.row.placeholder
        font: Theme.font(Theme.body2, "regular")
        color: root.row.value.length === 0 || !root.row.enabled ? Theme.disabledTextColor
             : root.row.accent.length > 0 ? root.row.accent : Theme.lightTextColor
        elide: Text.ElideRight
    }
    ThemeIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: root.row.disclosure ? 12 : 0
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        width: root.row.disclosure ? size : 0
        visible: root.row.disclosure && root.row.enabled
        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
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
