pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Pay

// One day of My Pay: the day and its total; a day with entries opens to list them, one per line.
Item {
    id: root

    required property myPayDayRow row
    property bool isExpanded: false

    readonly property color textColor: root.row.isActive ? Theme.darkTextColor : Theme.lightTextColor
    readonly property color todayColor: root.row.isActive ? Theme.brandColor : Theme.lightBrandColor

    objectName: "myPayDay_" + root.row.dayId
    implicitHeight: card.height

    // The card's soft shadow: eight points of fall-off, three to the right and eight down.
    Item {
        id: shadow

        readonly property int radius: 8

        x: card.x + 3
        y: card.y + 8
        width: card.width
        height: card.height

        Repeater {
            model: shadow.radius

            delegate: Rectangle {
                required property int index

                x: -index
                y: -index
                width: shadow.width + 2 * index
                height: shadow.height + 2 * index
                radius: 2 + index
                color: Theme.darkGrayBackgroundColor
                opacity: 0.25 / shadow.radius
            }
        }
    }

    Rectangle {
        id: card

        x: 10
        width: parent.width - 20
        height: column.implicitHeight + 30
        radius: 2
        color: "white"

        Behavior on height {
            NumberAnimation {
                duration: 250
                easing.type: Easing.InOutQuad
            }
        }

        PlainButton {
            anchors.fill: parent
            text: root.row.title + ", " + (root.row.isActive ? root.row.totalStr : "")
            // A day without entries has nothing to open.
            enabled: root.row.isActive
            onClicked: {
                if (root.row.isActive)
                    root.isExpanded = !root.isExpanded
            }
        }

        Column {
            id: column

            x: 15
            y: 15
            width: parent.width - 30
            spacing: 5

            Item {
                width: parent.width
                height: Math.max(header.implicitHeight, 14)

                Row {
                    id: header

                    spacing: 4

                    Text {
                        objectName: "myPayDayTitle_" + root.row.dayId
                        text: root.row.title
                        font: Theme.font(Theme.body2, "bold")
                        color: root.textColor
                    }
                    Text {
                        visible: root.row.isToday
                        text: qsTranslate("Localizable", "-")
                        font: Theme.font(Theme.body2, "bold")
                        color: root.textColor
                    }
                    Text {
                        objectName: "myPayDayToday_" + root.row.dayId
                        visible: root.row.isToday
                        text: qsTranslate("Localizable", "TodayKey")
                        font: Theme.font(Theme.body2, "bold")
                        color: root.todayColor
                    }
                }
                ThemeIcon {
                    objectName: "myPayDayChevron_" + root.row.dayId
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: 12
                    height: 6
                    source: Theme.tinted(Theme.symbol(root.isExpanded ? "chevron.up" : "chevron.down"), root.textColor)
                }
            }

            Column {
                objectName: "myPayDayPayments_" + root.row.dayId
                width: parent.width
                visible: root.isExpanded
                spacing: 0

                Repeater {
                    model: root.row.paymentTitles

                    delegate: Item {
                        id: payment

                        required property int index
                        required property string modelData

                        width: parent.width
                        height: 20

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: payment.modelData
                            font: Theme.font(Theme.body3, "semibold")
                            color: root.textColor
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.row.paymentAmounts[payment.index]
                            font: Theme.font(Theme.body3, "semibold")
                            color: root.textColor
                        }
                    }
                }
                KVDivider {
                    width: parent.width
                    color: Theme.outlineVariantLight
                }
            }

            Item {
                width: parent.width
                height: estimated.implicitHeight

                Text {
                    id: estimated

                    text: qsTranslate("Localizable", "* Estimated Earnings")
                    font: Theme.font(Theme.body3, "semibold")
                    color: root.textColor
                }
                Text {
                    objectName: "myPayDayTotal_" + root.row.dayId
                    anchors.right: parent.right
                    text: root.row.isActive ? root.row.totalStr : qsTranslate("Localizable", "- -")
                    font: Theme.font(Theme.body3, root.row.isActive ? "bold" : "semibold")
                    color: root.textColor
                }
            }
        }
    }
}
