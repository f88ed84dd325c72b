pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The tablet detail pane before a row is chosen: a full-width card with the text at its leading edge,
// at the pane's vertical centre.
Item {
    id: root

    // A localisation key.
    required property string text

    objectName: "emptyContentPlaceholder"
    implicitWidth: 400
    implicitHeight: card.height + 32

    Rectangle {
        id: card

        objectName: "emptyContentPlaceholderCard"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32
        height: label.implicitHeight + 32
        radius: Theme.containerRadius
        color: Theme.sysColorAccentContainer
        antialiasing: true

        Text {
            id: label

            x: 16
            y: 16
            width: parent.width - 32
            text: qsTranslate("Localizable", root.text)
            font: Theme.font(Theme.body1, "regular")
            color: Theme.sysColorOnSurface
            wrapMode: Text.Wrap
        }
    }
}
