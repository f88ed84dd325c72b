pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text link of the login screen.
Text {
    id: root

    signal clicked()
    property color textColor: Theme.brandColor

    color: tap.pressed ? Qt.darker(textColor, 1.3) : textColor
    font: Theme.font(Theme.body2, "semibold")
    Accessible.role: Accessible.Link
    Accessible.name: objectName
    Accessible.onPressAction: root.clicked()

    TapHandler {
        id: tap

        onTapped: root.clicked()
    }
}
