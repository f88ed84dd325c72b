pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// A form row with its title and an on/off switch; the switch shows the row's state and reports flips.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: 45
    height: implicitHeight
    color: "white"

    FormRowTitle {
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - toggle.width - 40
        title: root.row.title
        mandatory: root.row.required
    }
    KVSwitch {
        id: toggle

        objectName: "formSwitch_" + root.row.key
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.row.enabled
        checked: root.row.checked
        Accessible.name: root.row.title
        onToggled: {
            const on = toggle.checked
            // The row's state decides: the form redraws the row when the owner takes the flip.
            toggle.checked = Qt.binding(() => root.row.checked)
            root.form.toggle(root.row.key, on)
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 15
        width: parent.width - 15
    }
}
