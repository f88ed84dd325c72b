pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One store of the "Select Store" sheet: its name and, when selected, a green checkmark.
KVRowButton {
    id: root

    required property string name
    required property bool isSelected

    signal tapped()

    implicitWidth: 320
    implicitHeight: label.implicitHeight + 24 + 1
    color: "white"
    text: root.name
    Accessible.selected: root.isSelected
    onClicked: root.tapped()

    Text {
        id: label

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -0.5
        width: parent.width - 32 - 10 - 16 - 5
        text: root.name
        font: Theme.font(Theme.body2, "medium")
        color: Theme.sysColorOnSurface
        elide: Text.ElideRight
    }

    Checkmark {
        objectName: "storeCheckmark"
        checked: root.isSelected
        trailingPadding: 16 + 5
        size: 14
        // The platform's green.
        tint: "#34C759"
    }

    Rectangle {
        x: 16
        anchors.bottom: parent.bottom
        width: parent.width - 32
        height: 1
        color: Theme.outlineVariantLight
    }
}
