pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Offers

// The rules one a row: the kind's icon and name, the day and the shift; pulled down to reload. A row swiped
// aside offers Delete; in editing mode rows are chosen for the toolbar's Delete. With no rule after a load,
// the empty state offers to make one.
Rectangle {
    id: root

    required property AutoPickupViewModel viewModel
    readonly property AutoPickupListController list: root.viewModel.list

    objectName: "autoPickupList"
    color: "white"

    // Pulled as the older lists are: the arrow and the last load in the gap above, a reload from 60 points.
    Flickable {
        id: scroller

        objectName: "autoPickupReleaseTableView"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: rowsColumn.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        ScrollIndicator.vertical: ScrollIndicator {}

        KVRefreshControlView {
            flickable: scroller
            updatedDate: root.list.lastLoadDate
            onRefresh: root.list.pullToRefresh()
        }

        Column {
            id: rowsColumn

            width: scroller.width

            Repeater {
                model: root.list.rows

                delegate: SwipeDelegate {
                    id: rowItem

                    required property autoPickupListRow row
                    required property int index

                    objectName: "autoPickupRow_" + rowItem.index
                    width: scroller.width
                    height: 64
                    padding: 0
                    // Editing chooses rows; a swipe deletes one outside it.
                    swipe.enabled: !root.list.editing
                    // A tablet's list widens as a row starts to be swiped aside.
                    readonly property bool swiping: rowItem.swipe.position !== 0
                    onSwipingChanged: {
                        if (rowItem.swiping)
                            root.viewModel.rowSwipeBegan()
                    }
                    text: rowItem.row.title + ", " + rowItem.row.dateText + ", " + rowItem.row.shiftText
                    Accessible.name: rowItem.text
                    // Chosen for deletion while editing.
                    Accessible.selected: rowItem.row.chosen
                    // A list item has no press action of its own on this Qt, and this one emits no clicked()
                    // for a key: both go where a tap goes.
                    Accessible.onPressAction: root.list.tapRow(rowItem.index)
                    Keys.onReturnPressed: root.list.tapRow(rowItem.index)
                    Keys.onEnterPressed: root.list.tapRow(rowItem.index)
                    onClicked: root.list.tapRow(rowItem.index)

                    // Pressed, chosen or shown beside the list: drawn with the shared cells' selected
                    // background, over the row's white.
                    readonly property bool selected: rowItem.pressed || rowItem.row.chosen || rowItem.row.shown
                    property Item selectedBackgroundView: null
                    Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(rowItem, Theme.selectedRowColor)

                    background: Rectangle {
                        color: "white"

                        KVDivider {
                            anchors.bottom: parent.bottom
                            x: 16
                            width: parent.width - 16
                            color: Theme.outlineVariantLight
                        }
                    }

                    // No ids inside: the content is a deferred property.
                    contentItem: Row {
                        leftPadding: 14
                        spacing: 14

                        Rectangle {
                            objectName: "autoPickupRowCheck_" + rowItem.index
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.list.editing
                            width: 22
                            height: 22
                            radius: 11
                            color: rowItem.row.chosen ? Theme.brandColor : "transparent"
                            border.width: 1.5
                            border.color: rowItem.row.chosen ? Theme.brandColor : Theme.lightTextColor

                            Text {
                                anchors.centerIn: parent
                                visible: rowItem.row.chosen
                                text: "✓"
                                color: "white"
                                font: Theme.font(Theme.body3, "semibold")
                            }
                        }
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28
                            height: 28
                            sourceSize.width: 56
                            sourceSize.height: 56
                            source: rowItem.row.pickup
                                ? "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-pickup-gray.svg"
                                : "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-release-gray.svg"
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: rowItem.width - 14 - 28 - 14 - 40 - (root.list.editing ? 36 : 0)
                            spacing: 2

                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: rowItem.row.title
                                color: Theme.darkTextColor
                                font: Theme.font(Theme.body2, "semibold")
                            }
                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: rowItem.row.dateText
                                color: Theme.darkTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: rowItem.row.shiftText
                                color: Theme.lightTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !root.viewModel.isPad && !root.list.editing
                            text: "›"
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.head3, "regular")
                        }
                    }

                    swipe.right: Button {
                        id: swipeDelete

                        objectName: "autoPickupRowDelete_" + rowItem.index
                        x: rowItem.width - width
                        width: 96
                        height: rowItem.height
                        text: qsTranslate("Localizable", "Delete")
                        onClicked: {
                            rowItem.swipe.close()
                            root.list.askDeleteRow(rowItem.index)
                        }

                        contentItem: Text {
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: swipeDelete.text
                            color: "white"
                            font: Theme.font(Theme.body2, "semibold")
                        }
                        background: Rectangle {
                            color: Theme.redBackgroundColor
                        }
                    }
                }
            }
        }
    }

    EmptyStateView {
        objectName: "autoPickupEmptyState"
        anchors.fill: parent
        visible: root.list.showsEmptyRow
        viewType: 4
        hasButtonHandler: true
        onButtonTapped: root.viewModel.openCreateMenu()
    }
}
