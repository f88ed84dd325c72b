pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A text button of the front's bar ("Edit", "Done"): the kit's bar button, so a keyboard and a screen
// reader reach it. A symbol ("+") sets its own `Accessible.name`.
BarButton {
    id: root

    signal tapped()

    implicitWidth: implicitContentWidth + 24
    height: 40
    font: Theme.font(Theme.body1, "medium")
    onClicked: root.tapped()
}
