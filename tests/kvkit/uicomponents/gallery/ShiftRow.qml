import QtQuick
import Kelvaro.UIComponents

// A schedule-like card for the gallery's lists.
ContainerCard {
    id: root

    property string day
    property string hours
    property string place

    height: 88

    Column {
        spacing: 4

        Text {
            text: root.day
            font: Theme.font(Theme.body3, "semibold")
            color: Theme.sysColorPrimary
        }
        Text {
            text: root.hours
            font: Theme.font(Theme.body1, "semibold")
            color: Theme.sysColorOnSurface
        }
        Text {
            text: root.place
            font: Theme.font(Theme.body2, "regular")
            color: Theme.sysColorOnSurfaceVariant
        }
    }
}
