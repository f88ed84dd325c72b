pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvaro.UIComponents
import Kelvaro.IntentUI

// The card: section headers and rows one after another; it scrolls when the rows outgrow it.
Rectangle {
    id: root

    required property IntentCardController controller

    radius: 16
    color: Theme.sysColorSurfaceContainerLowest
    clip: true

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width

            Repeater {
                model: root.controller.items
                delegate: Item {
                    id: item
                    required property int kind
                    required property real itemHeight
                    required property string title
                    required property string shiftDuration
                    required property string job
                    required property string locationLabel
                    required property string timeleftLabel
                    required property string employeeName
                    required property string jobName

                    width: column.width
                    height: item.itemHeight

                    // Section header.
                    Text {
                        visible: item.kind === IntentCardItemsModel.Header
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        text: item.title
                        font: Theme.font(Theme.body3, "semibold", 0.4)
                        color: Theme.sysColorOnSurfaceVariantLow
                    }

                    // A message instead of a shift.
                    Text {
                        visible: item.kind === IntentCardItemsModel.Info
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        text: item.title
                        font: Theme.font(Theme.body1, "regular")
                        color: Theme.sysColorOnSurface
                    }

                    // The answer's shift.
                    RowLayout {
                        visible: item.kind === IntentCardItemsModel.UpcomingShift
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 10
                        Rectangle {
                            Layout.preferredWidth: 4
                            Layout.preferredHeight: 56
                            radius: 2
                            color: Theme.sysColorPrimary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                text: item.shiftDuration
                                font: Theme.font(Theme.head4, "semibold")
                                color: Theme.sysColorOnSurface
                            }
                            Text {
                                Layout.fillWidth: true
                                text: item.job.length > 0 ? item.job + " \u00B7 " + item.locationLabel : item.locationLabel
                                elide: Text.ElideRight
                                font: Theme.font(Theme.body2, "regular")
                                color: Theme.sysColorOnSurfaceVariant
                            }
                            Text {
                                text: item.timeleftLabel
                                font: Theme.font(Theme.body3, "medium", 0.4)
                                color: Theme.sysColorPrimary
                            }
                        }
                    }

                    // A coworker on the shift, or an employee who is off.
                    ColumnLayout {
                        visible: item.kind === IntentCardItemsModel.WorkingThisShift
                            || item.kind === IntentCardItemsModel.NotWorkingThisShift
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                Layout.fillWidth: true
                                text: item.employeeName
                                elide: Text.ElideRight
                                font: Theme.font(Theme.body1, "medium")
                                color: Theme.sysColorOnSurface
                            }
                            Text {
                                visible: item.kind === IntentCardItemsModel.WorkingThisShift
                                text: item.shiftDuration
                                font: Theme.font(Theme.body2, "regular")
                                color: Theme.sysColorOnSurfaceVariant
                            }
                        }
                        Text {
                            visible: item.kind === IntentCardItemsModel.WorkingThisShift && item.jobName.length > 0
                            text: item.jobName
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.sysColorOnSurfaceVariant
                        }
                    }

                    Rectangle {
                        visible: item.kind !== IntentCardItemsModel.Header
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.leftMargin: 16
                        height: 1
                        color: Theme.outlineVariantLight
                    }
                }
            }
        }
    }
}
