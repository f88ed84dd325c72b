pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The toast card laid over the whole window; ToastMessagePresenter creates and fades it.
Item {
    id: root

    required property string text
    required property color textColor
    required property color cardColor
    required property real bottomOffset

    signal tapped()

    objectName: "toastMessage"
    anchors.fill: parent

    Rectangle {
        id: card

        objectName: "toastMessageCard"
        x: 16
        width: root.width - 32
        height: label.implicitHeight + 32
        y: root.height - root.bottomOffset - height
        radius: 8
        color: root.cardColor

        Text {
            id: label

            objectName: "toastMessageText"
            x: 16
            y: 16
            width: card.width - 32
            text: root.text
            color: root.textColor
            font: Theme.font(Theme.body2, "regular", 0.25)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.StaticText
            Accessible.name: root.text
        }

        // The whole card is the button a tap (or a screen reader's press) takes.
        PlainButton {
            objectName: "toastMessageButton"
            anchors.fill: parent
            text: root.text
            onClicked: root.tapped()
        }
    }
}
