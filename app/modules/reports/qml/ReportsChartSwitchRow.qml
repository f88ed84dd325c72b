pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// One pair of the chart's series with its switch; the switch shows `on` and reports flips.
Rectangle {
    id: root

    required property string name
    required property string title
    property bool on: true
    property bool last: false

    signal flipped(bool shown)

    height: 40
    color: "white"

    Text {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    KVSwitch {
        id: toggle

        objectName: "reportsChartSwitch" + root.name
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        checked: root.on
        Accessible.name: root.title
        onToggled: {
            const shown = toggle.checked
            // The model's value decides what the switch shows.
            toggle.checked = Qt.binding(() => root.on)
            root.flipped(shown)
        }
    }
    KVDivider {
        visible: !root.last
        anchors.bottom: parent.bottom
        x: 12
        width: parent.width - 12
    }
}
