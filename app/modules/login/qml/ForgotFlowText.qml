pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A hint or prompt of the recovery screens: white body text that wraps.
Text {
    width: parent ? parent.width : 270
    topPadding: 12
    bottomPadding: 24
    wrapMode: Text.WordWrap
    color: "white"
    font: Theme.font(Theme.body4, "regular")
}
