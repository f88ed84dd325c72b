pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Reports

// One dashboard card: the badge (red when something is overdue), the title and its line; the task-list
// card adds its completed share as an arc and its counts. A tap opens the card's module.
KVRowButton {
    id: root

    required property dashboardCardRow card

    signal tapped()

    readonly property bool isTaskLists: card.type === 1

    implicitHeight: root.card.height
    text: root.card.title + (root.card.detail.length > 0 ? ". " + root.card.detail : "")
    onClicked: root.tapped()
    background: Rectangle {
        radius: 6
        color: root.down ? Theme.selectedRowColor : "white"
        border.color: root.visualFocus ? Theme.brandColor : "#E1E4E8"
        border.width: root.visualFocus ? 2 : 1
    }

    contentItem: CardContent {}

    // The card's face, its own component so that its parts may name each other.
    component CardContent: Item {
        Rectangle {
            id: badge

            x: 12
            y: 12
            width: 40
            height: 40
            radius: 20
            color: root.card.badgeRed ? "#CC0000" : "#0099CC"

            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                // The task-list card's badge carries a check mark instead of a count.
                text: root.isTaskLists ? "\u2713" : root.card.badge
                color: "white"
                font: Theme.font(Theme.body1, "bold")
            }
        }

        Column {
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 12
            spacing: 4

            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: root.card.title
                elide: Text.ElideRight
                color: Theme.darkTextColor
                font: Theme.font(Theme.body1, "medium")
            }
            Text {
                objectName: "dashboardCardDetail_" + root.card.type
                visible: !root.isTaskLists
                width: parent.width
                textFormat: Text.PlainText
                text: root.card.detail
                elide: Text.ElideRight
                color: root.card.attention ? Theme.redTextColor : Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                objectName: "dashboardNoTaskLists"
                visible: root.isTaskLists && !root.card.showsMetrics
                width: parent.width
                text: qsTranslate("Localizable", "No daily task lists due today")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Row {
                visible: root.isTaskLists && root.card.showsMetrics
                spacing: 16

                // The share of the day's lists completed, as an arc over a grey ring.
                Canvas {
                    id: arc

                    property real fraction: root.card.completedFraction

                    width: 60
                    height: 60
                    onFractionChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.lineWidth = 8
                        ctx.strokeStyle = "#E5E5EA"
                        ctx.beginPath()
                        ctx.arc(30, 30, 25, 0, 2 * Math.PI)
                        ctx.stroke()
                        ctx.strokeStyle = "#009900"
                        ctx.beginPath()
                        ctx.arc(30, 30, 25, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fraction)
                        ctx.stroke()
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Repeater {
                        model: root.card.metricCounts

                        // The overdue lists' line is light but for its "n overdue", drawn red.
                        delegate: Text {
                            id: metric

                            required property int index
                            readonly property var parts: index === 2 ? root.card.metricAttentionParts : []

                            objectName: "dashboardMetricDescription_" + index
                            textFormat: parts.length === 3 ? Text.RichText : Text.PlainText
                            text: parts.length === 3
                                  ? SharedCells.styled(parts[0], metric.font, Theme.lightTextColor)
                                    + SharedCells.styled(parts[1], metric.font, Theme.redTextColor)
                                    + SharedCells.styled(parts[2], metric.font, Theme.lightTextColor)
                                  : root.card.metricDescriptions[index]
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                    }
                }
            }
        }
    }
}
