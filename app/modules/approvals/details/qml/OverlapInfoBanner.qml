pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The overlap sentence across the section in white on blue; a thin inset divider when there is none.
Item {
    id: root

    property string text

    implicitHeight: root.text === "" ? 1 : label.implicitHeight + 24

    Rectangle {
        visible: root.text !== ""
        anchors.fill: parent
        color: Qt.rgba(47 / 255, 109 / 255, 139 / 255, 1)

        Text {
            id: label

            objectName: "overlapInfoText"
            x: 16
            y: 12
            width: parent.width - 32
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font: Theme.font(Theme.body3, "regular")
        }
    }
    KVDivider {
        visible: root.text === ""
        x: 20
        width: parent.width - 20
    }
}
