pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The banner over an e-mail address that waits for its confirmation.
Rectangle {
    id: root

    required property string message

    objectName: "profileEmailStatus"
    implicitWidth: 320
    implicitHeight: label.implicitHeight + 40
    color: Theme.lightGrayBackgroundColor

    Text {
        id: label

        x: 16
        y: 20
        width: parent.width - 32
        wrapMode: Text.WordWrap
        text: root.message
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
