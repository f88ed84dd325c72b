pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ApprovalDetails

// One weekday of an availability change: its unchanged value, or the value in force (dimmed, "Current")
// and the value asked for ("Request"), one line per range of a partly available day.
Column {
    id: root

    required property dayVxqAvailability day

    objectName: "vxqDay " + root.day.title

    Text {
        leftPadding: 5
        topPadding: 5
        bottomPadding: 5
        text: root.day.title
        color: Theme.lightTextColor
        font: Theme.font(Theme.body2, "medium")
    }
    KVDivider {
        x: 20
        width: root.width - 20
    }
    Repeater {
        model: root.day.lines

        delegate: Column {
            id: line

            required property dayVxqAvailabilityLine modelData

            objectName: "vxqDayLine"
            width: root.width
            topPadding: 15
            spacing: 10

            Item {
                width: line.width
                height: Math.max(title.implicitHeight, tag.implicitHeight)

                Row {
                    id: title

                    objectName: "vxqDayLineTitle"
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    opacity: line.modelData.isCurrent ? 0.5 : 1

                    Row {
                        spacing: 5

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            sourceSize.width: 36
                            sourceSize.height: 36
                            source: "icons/" + line.modelData.icon + ".svg"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: line.modelData.title
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                    }
                    Text {
                        visible: line.modelData.interval !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.interval
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
                ApprovalTagView {
                    id: tag

                    visible: line.modelData.isCurrent || line.modelData.isRequest
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    isRequest: line.modelData.isRequest
                }
            }
            KVDivider {
                x: 5
                width: line.width - 5
            }
        }
    }
}
