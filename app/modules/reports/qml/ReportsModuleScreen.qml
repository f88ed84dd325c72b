pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Reports

// The labour and sales report inside its front: the error bar of a failed or stale load, the range (a
// week out of the last 52 on a tablet, a free range of under a month on a phone), then the sales summary,
// actual sales against last year, the labour summary and the labour categories by the chosen figure; pulled
// down to reload. A tablet shows them on two pages: the summaries with the labour chart, and the categories
// with the seven-day detail.
ModuleScreen {
    id: root

    required property ReportsViewModel viewModel
    /** The tablet's page: 0 the charts, 1 the tables. */
    property int page: 0
    readonly property bool chartsPage: root.viewModel.isPad && root.page === 0
    readonly property bool tablesPage: root.viewModel.isPad && root.page === 1

    objectName: "reportsModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: top

        width: parent.width

        // A failed or stale load: the last good load's date, or how to get one (a tablet opens its front's).
        LoadDataErrorBanner {
            objectName: "reportsLoadDataErrorBanner"
            width: parent.width
            height: root.viewModel.isPad ? 0 : root.viewModel.loadDataErrorView.height
            banner: root.viewModel.loadDataErrorView
        }

        Rectangle {
            width: parent.width
            height: 52
            color: "white"

            KVRowButton {
                id: dateButton

                objectName: "reportsDateButton"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, dateButton.implicitContentWidth)
                height: 36
                text: root.viewModel.rangeTitle
                background: Rectangle {
                    radius: 18
                    color: dateButton.down ? Theme.selectedRowColor : "#F1F4F7"
                    border.width: dateButton.visualFocus ? 2 : 0
                    border.color: Theme.brandColor
                }
                onClicked: {
                    if (root.viewModel.isPad) {
                        weekSheet.open()
                    } else {
                        root.viewModel.rangePicker.beginRange()
                        rangeSheet.open()
                    }
                }

                contentItem: Row {
                    spacing: 10
                    leftPadding: 28
                    rightPadding: 28

                    Text {
                        objectName: "reportsRangeTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: root.viewModel.rangeTitle
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body1, "semibold")
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u25BE"
                        color: Theme.brandColor
                        font: Theme.font(Theme.body1, "bold")
                    }
                }
            }
            SegmentedControlView {
                objectName: "reportsPageSelector"
                visible: root.viewModel.isPad
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 220
                height: 32
                selectedItem: root.page
                items: [
                    SegmentedControlItem { asociatedId: 0; title: qsTranslate("Localizable", "Charts") },
                    SegmentedControlItem { asociatedId: 1; title: qsTranslate("Localizable", "Tables") }
                ]
                onItemTapped: value => root.page = value
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }
    }

    // Pulled as the older lists are: the arrow and the last update in the gap above, a reload from 60 points.
    Flickable {
        id: scroller

        objectName: "reportsScroll"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        ScrollIndicator.vertical: ScrollIndicator {}

        KVRefreshControlView {
            flickable: scroller
            updatedDate: root.viewModel.lastUpdated
            onRefresh: root.viewModel.load(1)
        }

        Column {
            id: content

            x: 16
            width: scroller.width - 32
            topPadding: 16
            bottomPadding: 24
            spacing: 20

            // A tablet also pages by a sideways swipe: to the left the tables, to the right the charts.
            DragHandler {
                id: pageSwipe

                property real reached: 0

                enabled: root.viewModel.isPad
                target: null
                yAxis.enabled: false
                // Once it moves sideways the swipe is the page's: the list does not take it back.
                grabPermissions: PointerHandler.TakeOverForbidden
                onTranslationChanged: pageSwipe.reached = pageSwipe.translation.x
                onActiveChanged: {
                    if (pageSwipe.active) {
                        pageSwipe.reached = 0
                    } else if (pageSwipe.reached < -80) {
                        root.page = 1
                    } else if (pageSwipe.reached > 80) {
                        root.page = 0
                    }
                }
            }

            Text {
                objectName: "reportsEmpty"
                visible: !root.viewModel.hasFigures && !root.viewModel.loadRequest.busy
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTranslate("Localizable", "Pull Down to Refresh")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body2, "italic")
            }

            Grid {
                visible: root.viewModel.hasFigures
                width: parent.width
                columns: root.chartsPage ? 2 : 1
                columnSpacing: 20
                rowSpacing: 20

                ReportsSection {
                    objectName: "reportsSalesSummary"
                    visible: !root.tablesPage
                    width: root.chartsPage ? (content.width - 20) / 2 : content.width
                    title: qsTranslate("Localizable", "Sales")

                    ReportsTableRow {
                        width: parent.width
                        isHeader: true
                        first: qsTranslate("Localizable", "Projected")
                        second: qsTranslate("Localizable", "Actual")
                        third: qsTranslate("Localizable", "Variance")
                    }
                    ReportsTableRow {
                        objectName: "reportsSalesSummaryRow"
                        width: parent.width
                        title: root.viewModel.currencyCode
                        first: root.viewModel.salesSummary.scheduled
                        second: root.viewModel.salesSummary.actual
                        third: root.viewModel.salesSummary.variance
                        thirdNegative: root.viewModel.salesSummary.varianceNegative
                    }
                }

                ReportsSection {
                    objectName: "reportsActualSales"
                    visible: !root.tablesPage
                    width: root.chartsPage ? (content.width - 20) / 2 : content.width
                    title: qsTranslate("Localizable", "Actual Sales")

                    ReportsTableRow {
                        width: parent.width
                        isHeader: true
                        first: qsTranslate("Localizable", "This Year")
                        second: qsTranslate("Localizable", "Last Year")
                        third: qsTranslate("Localizable", "Variance")
                    }
                    ReportsTableRow {
                        objectName: "reportsActualSalesRow"
                        width: parent.width
                        title: root.viewModel.currencyCode
                        first: root.viewModel.actualSales.actual
                        second: root.viewModel.actualSales.scheduled
                        third: root.viewModel.actualSales.variance
                        thirdNegative: root.viewModel.actualSales.varianceNegative
                    }
                }

                ReportsSection {
                    objectName: "reportsLaborSummary"
                    visible: !root.tablesPage
                    width: root.chartsPage ? (content.width - 20) / 2 : content.width
                    title: qsTranslate("Localizable", "Labor")

                    ReportsTableRow {
                        width: parent.width
                        isHeader: true
                        first: qsTranslate("Localizable", "Scheduled")
                        second: qsTranslate("Localizable", "Actual")
                        third: qsTranslate("Localizable", "Variance")
                    }
                    Repeater {
                        model: root.viewModel.laborSummary

                        delegate: ReportsTableRow {
                            required property reportFigureRow row
                            required property int index

                            objectName: "reportsLaborSummaryRow_" + index
                            width: parent.width
                            title: row.title
                            first: row.scheduled
                            second: row.actual
                            third: row.variance
                            thirdNegative: row.varianceNegative
                        }
                    }
                }

                ReportsSection {
                    objectName: "reportsCategories"
                    visible: !root.chartsPage
                    width: content.width
                    title: qsTranslate("Localizable", "Labor by Category")

                    Rectangle {
                        width: parent.width
                        height: 48
                        color: "white"

                        SegmentedControlView {
                            objectName: "reportsFigureSelector"
                            anchors.centerIn: parent
                            width: parent.width - 24
                            height: 32
                            selectedItem: root.viewModel.selection
                            items: [
                                SegmentedControlItem { asociatedId: 0; title: qsTranslate("Localizable", "Labor %") },
                                SegmentedControlItem { asociatedId: 1; title: root.viewModel.currencyCode },
                                SegmentedControlItem { asociatedId: 2; title: qsTranslate("Localizable", "Hours") }
                            ]
                            onItemTapped: value => root.viewModel.selection = value
                        }
                    }
                    // The header and a row per category, each as high as the device's category rows are.
                    ReportsTableRow {
                        objectName: "reportsCategoryHeader"
                        width: parent.width
                        rowHeight: root.viewModel.isPad ? 33 : 22
                        isHeader: true
                        first: qsTranslate("Localizable", "Scheduled")
                        second: qsTranslate("Localizable", "Actual")
                        third: qsTranslate("Localizable", "Variance")
                    }
                    Repeater {
                        model: root.viewModel.categories

                        delegate: ReportsTableRow {
                            required property reportFigureRow row
                            required property int index

                            objectName: "reportsCategoryRow_" + index
                            width: parent.width
                            rowHeight: root.viewModel.isPad ? 33 : 22
                            title: row.title
                            first: row.scheduled
                            second: row.actual
                            third: row.variance
                            thirdNegative: row.varianceNegative
                            isTotal: row.isTotal
                        }
                    }
                }

                ReportsSection {
                    objectName: "reportsChartSwitches"
                    visible: root.chartsPage
                    width: (content.width - 20) / 2
                    title: qsTranslate("Localizable", "Chart")

                    ReportsChartSwitchRow {
                        width: parent.width
                        name: "Currency"
                        title: qsTranslate("Localizable", "Labor") + " (" + root.viewModel.currencyCode + ")"
                        on: root.viewModel.showsLaborCurrency
                        onFlipped: shown => root.viewModel.showsLaborCurrency = shown
                    }
                    ReportsChartSwitchRow {
                        width: parent.width
                        name: "Hours"
                        title: qsTranslate("Localizable", "Hours")
                        on: root.viewModel.showsLaborHours
                        onFlipped: shown => root.viewModel.showsLaborHours = shown
                    }
                    ReportsChartSwitchRow {
                        width: parent.width
                        name: "Percent"
                        title: qsTranslate("Localizable", "Labor %")
                        on: root.viewModel.showsLaborPercent
                        last: true
                        onFlipped: shown => root.viewModel.showsLaborPercent = shown
                    }
                }
            }

            // The tablet's chart and detail are made while their page shows: a phone never shows them, and
            // they are most of what the screen would make before its first frame.
            Repeater {
                model: root.chartsPage && root.viewModel.hasFigures ? 1 : 0

                delegate: ReportsChartSection {
                    objectName: "reportsChart"
                    width: content.width
                    viewModel: root.viewModel
                }
            }

            Repeater {
                model: root.tablesPage && root.viewModel.hasFigures ? 1 : 0

                delegate: ReportsSection {
                    objectName: "reportsDetail"
                    width: content.width
                    title: qsTranslate("Localizable", "Daily Detail")

                    ReportsDetailTable {
                        width: parent.width
                        viewModel: root.viewModel
                    }
                }
            }
        }
    }

    // The week picker is a popover under the range button, pointing up at it; only Done or Cancel (or
    // Escape, a keyboard's Cancel) closes it, a tap beside it does not.
    SheetPopup {
        id: weekSheet

        // Where the arrow meets the popover's top edge, from its left.
        property real arrowX: width / 2

        function place() {
            const area = weekSheet.parent
            if (!area)
                return
            const anchor = dateButton.mapToItem(area, 0, 0)
            const centre = anchor.x + dateButton.width / 2
            const left = Math.max(8, Math.min(centre - weekSheet.width / 2, area.width - weekSheet.width - 8))
            const top = anchor.y + dateButton.height + 10
            weekSheet.x = left
            weekSheet.y = top
            weekSheet.height = Math.min(600, area.height - top - 8)
            weekSheet.arrowX = centre - left
        }

        isPad: root.viewModel.isPad
        closePolicy: Popup.CloseOnEscape
        width: 320
        height: 600
        onAboutToShow: weekSheet.place()
        onDismissed: close()

        // Placed again when the window turns.
        Connections {
            target: weekSheet.parent
            enabled: weekSheet.visible

            function onWidthChanged() { weekSheet.place() }
            function onHeightChanged() { weekSheet.place() }
        }

        Rectangle {
            objectName: "reportsWeekPickerArrow"
            x: weekSheet.arrowX - width / 2
            y: -height / 2
            z: -1
            width: 16
            height: 16
            rotation: 45
            color: Theme.brandColor
        }

        // Made as the sheet opens, afresh each time, like the range picker below.
        Repeater {
            model: weekSheet.visible ? 1 : 0

            delegate: ReportsWeekPicker {
                anchors.fill: parent
                controller: root.viewModel.weekPicker
                onFinished: weekSheet.close()
            }
        }
    }

    SheetPopup {
        id: rangeSheet

        isPad: root.viewModel.isPad
        onDismissed: close()

        Repeater {
            model: rangeSheet.visible ? 1 : 0

            delegate: ReportsRangePicker {
                anchors.fill: parent
                controller: root.viewModel.rangePicker
                isPad: root.viewModel.isPad
                onFinished: rangeSheet.close()
            }
        }
    }
}
