pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One row of a chooser: the entry's name, a brand-coloured checkmark when selected, and a divider inset
// from the leading edge.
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

        x: 12
        y: 12
        width: parent.width - 24 - 10 - 16 - 5
        text: root.name
        font: Theme.font(Theme.body2, "semibold")
        color: Theme.sysColorOnSurface
        elide: Text.ElideRight
    }

    Checkmark {
        objectName: "choiceCheckmark"
        checked: root.isSelected
        trailingPadding: 12 + 5
        size: 14
    }

    Rectangle {
        x: 20
        anchors.bottom: parent.bottom
        width: parent.width - 20
        height: 1
        color: Theme.outlineVariantLight
    }
}
