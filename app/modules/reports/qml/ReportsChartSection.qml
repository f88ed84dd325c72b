pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Reports

// The tablet's labour chart of the days shown, under its legend; a tap on a point or a bar opens that day's
// figures over it.
ReportsSection {
    id: root

    required property ReportsViewModel viewModel
    readonly property alias chart: chartView

    title: qsTranslate("Localizable", "Labor and Sales by Day")

    Flow {
        objectName: "reportsChartLegend"
        x: 12
        width: parent.width - 24
        topPadding: 10
        bottomPadding: 4
        spacing: 16

        Repeater {
            model: root.viewModel.chartLegend

            delegate: Row {
                id: entry

                required property string modelData
                required property int index
                readonly property bool shown: index < 2 ? root.viewModel.showsLaborPercent
                    : index < 4 ? true
                    : index < 6 ? root.viewModel.showsLaborCurrency
                    : root.viewModel.showsLaborHours

                spacing: 6
                opacity: shown ? 1 : 0.35

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: entry.index < 2 ? 10 : 4
                    radius: entry.index < 2 ? 0 : 2
                    color: chartView.seriesColor(entry.index)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: entry.modelData
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "medium")
                }
            }
        }
    }

    Item {
        width: parent.width
        height: 380

        ReportsLaborChartView {
            id: chartView

            objectName: "reportsLaborChart"
            anchors.fill: parent
            anchors.margins: 8
            viewModel: root.viewModel
            // A screen reader hears the chart and the detail of the point the arrow keys reached.
            Accessible.role: Accessible.Chart
            Accessible.name: qsTranslate("Localizable", "Chart")
            Accessible.description: chartView.selectedDetail
        }
        Text {
            objectName: "reportsChartEmpty"
            anchors.centerIn: parent
            visible: !root.viewModel.hasChart
            textFormat: Text.PlainText
            text: qsTranslate("Localizable", "No figures to chart for these days")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "italic")
        }
    }
}
