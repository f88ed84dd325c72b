pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Reports

// The dashboard inside its front: the error bar of a failed or stale load, then a card per enabled
// module (one column on a phone; on a tablet one centred column while all fit, else two), pulled down to
// reload; a tap on a card opens its module.
ModuleScreen {
    id: root

    required property DashboardViewModel viewModel

    objectName: "dashboardModuleScreen"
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

    Rectangle {
        id: errorBar

        objectName: "dashboardErrorBar"
        width: parent.width
        height: root.viewModel.showsLoadError ? 42 : 0
        visible: height > 0
        color: "#CC0000"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.viewModel.loadErrorText
            font: Theme.font(Theme.body2, "regular")
            color: "white"
        }
    }

    KVRefreshableScrollView {
        id: scroller

        objectName: "dashboardScroll"
        anchors.top: errorBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        lastUpdatedDate: root.viewModel.lastUpdated
        onRefresh: root.viewModel.load(1)

        Connections {
            target: root.viewModel

            function onLoadFinished() {
                scroller.finishRefresh()
            }
        }

        Item {
            id: grid

            // Two columns on a tablet once the cards shown no longer fit in one.
            readonly property int columns: root.viewModel.isPad && root.viewModel.requiredHeight >= scroller.height
                                           ? 2 : 1
            readonly property real columnWidth: root.viewModel.isPad && columns === 1 ? scroller.width * 0.5 - 20
                                                : (scroller.width - 20 - 10 * (columns - 1)) / columns
            readonly property real columnX: root.viewModel.isPad && columns === 1 ? scroller.width * 0.25 + 10 : 10

            width: scroller.width
            height: Math.max(columnA.height, columnB.height) + 20

            Column {
                id: columnA

                x: grid.columnX
                y: 10
                width: grid.columnWidth
                spacing: 10
            }
            Column {
                id: columnB

                x: grid.columnX + grid.columnWidth + 10
                y: 10
                width: grid.columnWidth
                spacing: 10
            }

            Repeater {
                id: cardsRepeater

                model: root.viewModel.cards

                delegate: DashboardCard {
                    required property dashboardCardRow row
                    required property int index

                    objectName: "dashboardCard_" + row.type
                    card: row
                    // Cards alternate between the columns.
                    parent: grid.columns === 2 && index % 2 === 1 ? columnB : columnA
                    width: grid.columnWidth
                    onTapped: root.viewModel.openCard(row.type)
                }
            }
        }

        Text {
            objectName: "dashboardEmpty"
            visible: !root.viewModel.hasCards && !root.viewModel.loadRequest.busy
            y: 40
            width: scroller.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTranslate("Localizable", "Pull Down to Refresh")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "italic")
        }
    }
}
