pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Reports

// The tablet's seven-day detail: per labour category its scheduled, actual and variance rows, each with a
// figure per day and the week's total; variances are drawn red below zero and green otherwise.
Column {
    id: root

    required property ReportsViewModel viewModel

    readonly property real titleWidth: Math.max(150, width * 0.2)
    readonly property real cellWidth: (width - titleWidth - 16) / 8

    // The header is as high as a row, so the table is 3 × categories + 1 rows high.
    Rectangle {
        objectName: "reportsDetailHeader"
        width: root.width
        height: 33
        color: "#F8F8F8"

        Row {
            id: headerCells

            x: 8
            height: parent.height

            Item {
                width: root.titleWidth
                height: parent.height
            }
            Repeater {
                model: root.viewModel.dayTitles

                delegate: Text {
                    required property string modelData

                    width: root.cellWidth
                    height: headerCells.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: modelData
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "medium")
                }
            }
            Text {
                width: root.cellWidth
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: qsTranslate("Localizable", "Total")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "medium")
            }
        }
    }

    Repeater {
        model: root.viewModel.detail

        delegate: Rectangle {
            id: detailRow

            required property reportDetailRow row
            required property int index

            objectName: "reportsDetailRow_" + index
            width: root.width
            height: 33
            color: detailRow.row.type === 2 ? "#FBFBFB" : "white"

            Row {
                x: 8
                height: parent.height

                Text {
                    width: root.titleWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: detailRow.row.title
                    elide: Text.ElideRight
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, detailRow.row.type === 2 ? "semibold" : "regular")
                }
                Repeater {
                    model: detailRow.row.days

                    delegate: Text {
                        required property string modelData
                        required property int index

                        width: root.cellWidth
                        height: detailRow.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        textFormat: Text.PlainText
                        text: modelData
                        color: detailRow.row.type !== 2 ? "#222222"
                             : detailRow.row.daysNegative[index] ? "#CC0000" : "#009900"
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
                Text {
                    width: root.cellWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: detailRow.row.total
                    color: detailRow.row.type !== 2 ? "#222222" : detailRow.row.totalNegative ? "#CC0000" : "#009900"
                    font: Theme.font(Theme.body3, "semibold")
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
                color: detailRow.row.type === 2 ? "#D1D1D1" : "#EEEEEE"
            }
        }
    }
}
