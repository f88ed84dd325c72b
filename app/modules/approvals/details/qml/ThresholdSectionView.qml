pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ApprovalDetails

// The schedule thresholds of an availability change: the values in force ("Current") and, where
// something changed, the values asked for ("Request"), changed values in green.
Column {
    id: root

    property alias items: rows.model

    objectName: "thresholdSection"
    leftPadding: 5
    rightPadding: 5

    component MinMaxBox: Column {
        id: box

        property string value
        property bool isMax
        property bool changed

        spacing: 2

        Text {
            anchors.horizontalCenter: box.isMax ? undefined : parent.horizontalCenter
            text: box.isMax ? qsTranslate("Localizable", "Max") : qsTranslate("Localizable", "Min")
            color: "black"
            font: Theme.font(Theme.body4, "light")
        }
        Rectangle {
            width: 45
            height: 25
            border.color: "black"
            border.width: 0.5

            Text {
                objectName: "thresholdValue"
                anchors.centerIn: parent
                text: box.value
                color: box.changed ? Qt.rgba(0.1, 0.47, 0.13, 1) : "black"
                font: Theme.font(Theme.body2, "regular")
            }
        }
    }

    Text {
        topPadding: 5
        bottomPadding: 5
        text: qsTranslate("Localizable", "Employee Schedule Threshold")
        color: Qt.rgba(0.24, 0.24, 0.26, 0.6)
        font: Theme.font(Theme.body2, "semibold")
    }
    KVDivider {
        x: 15
        width: root.width - 25
    }
    Repeater {
        id: rows

        delegate: Column {
            id: threshold

            required property thresholdItem row
            required property int index

            objectName: "thresholdRow " + threshold.index
            width: root.width - 10
            spacing: 5

            Text {
                topPadding: 5
                bottomPadding: 5
                text: threshold.row.title
                color: "black"
                font: Theme.font(Theme.body2, "light")
            }
            Item {
                width: threshold.width
                height: Math.max(current.implicitHeight, request.implicitHeight)

                Column {
                    id: current

                    spacing: 4

                    ApprovalTagView {}
                    Row {
                        spacing: 8

                        MinMaxBox {
                            visible: threshold.row.hasMin
                            value: threshold.row.minOld
                        }
                        MinMaxBox {
                            visible: threshold.row.hasMax
                            isMax: true
                            value: threshold.row.maxOld
                        }
                    }
                }
                Column {
                    id: request

                    objectName: "thresholdRequest"
                    visible: threshold.row.showsRequest
                    anchors.right: parent.right
                    spacing: 4

                    ApprovalTagView {
                        anchors.right: parent.right
                        isRequest: true
                    }
                    Row {
                        spacing: 8

                        MinMaxBox {
                            visible: threshold.row.hasMin
                            value: threshold.row.minNew
                            changed: threshold.row.minChanged
                        }
                        MinMaxBox {
                            visible: threshold.row.hasMax
                            isMax: true
                            value: threshold.row.maxNew
                            changed: threshold.row.maxChanged
                        }
                    }
                }
            }
            KVDivider {
                objectName: "thresholdRowDivider"
                visible: !threshold.row.isLast
                width: threshold.width
            }
        }
    }
}
