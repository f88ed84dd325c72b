pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// A settings row with a title and a switch; the switch reports only the user's changes.
Item {
    id: root

    required property string title
    property bool checked: false
    property string switchName: "preferenceSwitch"

    signal toggled(bool checked)

    implicitWidth: 320
    implicitHeight: Math.max(label.implicitHeight + 32, 52)

    Text {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: toggle.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        wrapMode: Text.WordWrap
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    SettingsSwitch {
        id: toggle

        objectName: root.switchName
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        checked: root.checked
        enabled: root.enabled
        Accessible.name: root.title
        onToggled: {
            root.toggled(toggle.checked)
            // The row's value decides again (a refused change puts the switch back).
            toggle.checked = Qt.binding(() => root.checked)
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 16
        color: Theme.outlineVariantLight
    }
}
