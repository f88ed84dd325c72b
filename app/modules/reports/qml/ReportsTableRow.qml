pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One row of a report table: a title and three figures, the last a variance drawn red below zero and
// green otherwise. A header row draws its texts grey and small; the total row in bold.
Rectangle {
    id: root

    property string title
    property string first
    property string second
    property string third
    property bool thirdNegative: false
    property bool isHeader: false
    property bool isTotal: false
    property bool colourThird: !isHeader
    // A phone's narrow table takes the smaller figures.
    readonly property int figureSize: width < 500 ? Theme.body3 : Theme.body2

    property real rowHeight: isHeader ? 28 : 36

    implicitHeight: rowHeight
    color: isHeader ? "#F8F8F8" : "white"

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12

        Text {
            width: parent.width * 0.25
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: root.title
            elide: Text.ElideRight
            color: root.isHeader ? Theme.lightTextColor : Theme.darkTextColor
            font: Theme.font(root.isHeader ? Theme.body3 : root.figureSize, root.isTotal ? "bold" : "medium")
        }
        Repeater {
            model: [root.first, root.second, root.third]

            delegate: Text {
                required property string modelData
                required property int index

                width: parent.width * 0.25
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                textFormat: Text.PlainText
                text: modelData
                elide: Text.ElideLeft
                color: root.isHeader ? Theme.lightTextColor
                     : index === 2 && root.colourThird ? (root.thirdNegative ? "#CC0000" : "#009900")
                     : "#222222"
                font: Theme.font(root.isHeader ? Theme.body3 : root.figureSize, root.isTotal ? "bold" : "regular")
            }
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: "#D1D1D1"
    }
}
