pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// The rules one a row: the kind's icon and name, the day and the shift; pulled down to reload. With no
// rule after a load, the empty state offers to make one.
Rectangle {
    id: root

    required property AutoPickupViewModel viewModel

    objectName: "autoPickupList"
    color: "white"

    KVRefreshableScrollView {
        id: scroller

        anchors.fill: parent
        onRefresh: root.viewModel.load(1)

        Connections {
            target: root.viewModel

            function onLoadFinished() {
                scroller.finishRefresh()
            }
        }

        Column {
            width: scroller.width

            Repeater {
                model: root.viewModel.rows

                delegate: Rectangle {
                    id: rowItem

                    required property autoPickupListRow row
                    required property int index

                    objectName: "autoPickupRow_" + rowItem.index
                    width: scroller.width
                    height: 64
                    color: rowTap.pressed ? Theme.selectedRowColor : "white"

                    Image {
                        id: icon

                        x: 16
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
                        anchors.left: icon.right
                        anchors.leftMargin: 14
                        anchors.right: chevron.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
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
                        id: chevron

                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.viewModel.isPad
                        text: "›"
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.head3, "regular")
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 16
                        width: parent.width - 16
                        color: Theme.outlineVariantLight
                    }
                    MouseArea {
                        id: rowTap

                        anchors.fill: parent
                        onClicked: root.viewModel.openRule(rowItem.row.tradeId)
                    }
                }
            }
        }
    }

    EmptyStateView {
        objectName: "autoPickupEmptyState"
        anchors.fill: parent
        visible: root.viewModel.showsEmptyRow
        viewType: 4
        hasButtonHandler: true
        onButtonTapped: root.viewModel.openCreateMenu()
    }
}
