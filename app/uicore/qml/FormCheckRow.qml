pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// One choice of a list: its title, with the check mark when it is the chosen one. A row that takes no
// touches shows faded.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: 48
    height: implicitHeight
    color: tap.pressed && root.row.enabled ? Theme.selectedRowColor : "white"
    opacity: root.row.enabled ? 1 : 0.4
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.row.title
    Accessible.checked: root.row.checked

    Text {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 56
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: root.row.title
        font: Theme.font(Theme.body1, "regular")
        color: Theme.darkTextColor
    }
    Text {
        objectName: "formCheck_" + root.row.key
        visible: root.row.checked
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: "✓"
        font: Theme.font(Theme.body1, "bold")
        color: Theme.brandColor
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
    TapHandler {
        id: tap

        enabled: root.row.enabled
        onTapped: root.form.tap(root.row.key)
    }
}
