import QtQuick
import Kelvaro.UIComponents

// The master column of the gallery's split.
Rectangle {
    color: "white"

    Column {
        width: parent.width

        Repeater {
            model: ["Time off · Dana Alvarez", "Swap · Jordan Miles", "Availability · Priya Natarajan",
                    "Release · Sam Ortega"]

            delegate: Rectangle {
                id: request

                required property string modelData
                required property int index

                width: parent.width
                height: 64
                color: index === 0 ? Theme.selectedRowColor : "white"

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: request.modelData
                    font: Theme.font(Theme.body1, request.index === 0 ? "semibold" : "regular")
                    color: Theme.sysColorOnSurface
                }
                ThemeIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                    source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.sysColorOnSurfaceVariantLow)
                }
                KVDivider {
                    x: 16
                    anchors.bottom: parent.bottom
                    width: parent.width - 16
                    color: Theme.outlineVariantLight
                }
            }
        }
    }
}
