import QtQuick
import Kelvaro.UIComponents

// The stepper as a to-do's repeat editor and alert use it: a number in its row, one at its top bound, one
// off.
GalleryPage {
    id: page

    title: "Repeat"

    component Words: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font: Theme.font(Theme.body2, "regular")
        color: Theme.darkTextColor
    }

    ContainerCard {
        x: page.margin
        y: page.margin
        width: Math.min(parent.width - 2 * page.margin, 560)
        height: 232

        Column {
            width: parent.width
            spacing: 16

            Row {
                spacing: 8
                Words { text: "Every" }
                KVSpinBox { from: 1; to: 52; value: 2; label: "Every 2 weeks" }
                Words { text: "weeks" }
            }
            Row {
                spacing: 8
                Words { text: "End after" }
                KVSpinBox { from: 1; to: 99; value: 99; label: "occurrences" }
                Words { text: "occurrences" }
            }
            Row {
                spacing: 8
                KVSpinBox { from: 0; to: 59; value: 30; label: "Minutes" }
                Words { text: "minutes before" }
            }
            Row {
                spacing: 8
                Words { text: "Every" }
                KVSpinBox { enabled: false; from: 1; to: 99; value: 1; label: "Every day" }
                Words { text: "day" }
            }
        }
    }
}
