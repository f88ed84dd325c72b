pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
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

    // Pulled as the older lists are: the arrow and the last update in the gap above, a reload from 60 points.
    Flickable {
        id: scroller

        objectName: "dashboardScroll"
        anchors.top: errorBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: grid.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        ScrollIndicator.vertical: ScrollIndicator {}

        KVRefreshControlView {
            flickable: scroller
            updatedDate: root.viewModel.lastUpdated
            onRefresh: root.viewModel.load(1)
        }

        Item {
            id: grid

            // Two columns on a tablet once the cards shown no longer fit in one.
            readonly property int columns: root.viewModel.isPad && root.viewModel.requiredHeight >= scroller.height
                                           ? 2 : 1
            readonly property real columnWidth: root.viewModel.isPad && columns === 1 ? scroller.width * 0.5 - 20
                                                : (scroller.width - 20 - 10 * (columns - 1)) / columns
            readonly property real columnX: root.viewModel.isPad && columns === 1 ? scroller.width * 0.25 + 10 : 10

            // The bottom of the cards placed and the grid's top and bottom margins below them.
            property real cardsBottom: 20

            // Cards alternate between the columns in the model's order, each column stacking its own 10
            // points apart. They are placed here rather than handed to two positioners, so that they stay
            // siblings of their repeater, which keeps them in the model's order as rows come and go.
            function layOut() {
                const bottoms = [10, 10]
                for (let i = 0; i < cardsRepeater.count; ++i) {
                    const card = cardsRepeater.itemAt(i)
                    if (!card)
                        continue
                    const column = columns === 2 ? i % 2 : 0
                    card.x = columnX + column * (columnWidth + 10)
                    card.y = bottoms[column]
                    bottoms[column] += card.height + 10
                }
                // Each column's bottom already holds one 10-point gap.
                cardsBottom = Math.max(bottoms[0], bottoms[1]) + 10
            }

            width: scroller.width
            height: cardsRepeater.count > 0 ? cardsBottom : 20
            onColumnsChanged: layOut()
            onColumnWidthChanged: layOut()
            onColumnXChanged: layOut()

            Repeater {
                id: cardsRepeater

                model: root.viewModel.cards
                onItemAdded: grid.layOut()
                onItemRemoved: grid.layOut()

                delegate: DashboardCard {
                    required property dashboardCardRow row

                    objectName: "dashboardCard_" + row.type
                    card: row
                    width: grid.columnWidth
                    onHeightChanged: grid.layOut()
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
