pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The day a shift of a classic swap card falls on, over a divider.
Column {
    id: root

    property string text

    topPadding: 10

    Text {
        objectName: "classicTradeDate"
        text: root.text
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    Item {
        width: root.width
        height: 8 + 1 + 10

        KVDivider {
            y: 8
            width: parent.width
        }
    }
}
