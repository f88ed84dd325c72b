pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// The day detail: day part by day part, the user's shifts (each with Release and Swap while it is in no trade)
// and the shifts to pick up, each available
// shift with its Pick Up button (or, while the user's pick-up waits, its state and a cancel), and the
// store's bulk pre-approved offers with Accept and Decline.
Rectangle {
    id: root

    required property OlderScheduleListViewController controller

    objectName: "olderScheduleDayPage"
    color: Theme.lightGrayBackgroundColor

    // The page covers the week list on phones: touches it leaves alone stop here.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"

        Text {
            objectName: "olderScheduleDayBack"
            visible: !root.controller.isPad
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "‹ " + qsTranslate("Localizable", "Back")
            font: Theme.font(Theme.body2, "medium")
            color: Theme.sysColorPrimary

            TapHandler {
                onTapped: root.controller.closeDay()
            }
        }
        Text {
            objectName: "olderScheduleDayTitle"
            anchors.centerIn: parent
            text: root.controller.detailTitle
            font: Theme.font(Theme.body1, "medium")
            color: Theme.sysColorOnSurface
        }
        Text {
            objectName: "olderScheduleFilterButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            // Marked while a filter narrows the open shifts.
            text: root.controller.filterEmpty ? qsTranslate("Localizable", "Filter")
                                              : qsTranslate("Localizable", "Filter") + " •"
            font: Theme.font(Theme.body2, root.controller.filterEmpty ? "regular" : "bold")
            color: Theme.sysColorPrimary
            enabled: !root.controller.filterShown

            TapHandler {
                onTapped: root.controller.openFilter()
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Text {
        id: timeOff

        anchors.top: bar.bottom
        x: 16
        width: parent.width - 32
        height: text.length > 0 ? implicitHeight + 12 : 0
        visible: text.length > 0
        topPadding: 8
        wrapMode: Text.Wrap
        text: root.controller.detailTimeOff
        font: Theme.font(Theme.body3, "regular")
        color: "#B45309"
    }

    ListView {
        objectName: "olderScheduleDetailList"
        anchors.top: timeOff.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.controller.detailRows
        delegate: Item {
            id: entry

            required property olderScheduleDetailRow row

            readonly property bool isPart: entry.row.kind === OlderScheduleListViewController.DayPart
            readonly property bool isNone: entry.row.kind === OlderScheduleListViewController.NoShifts
            readonly property bool isOpen: entry.row.kind === OlderScheduleListViewController.AvailableShift
            readonly property bool isBulk: entry.row.kind === OlderScheduleListViewController.BulkOffer

            objectName: "olderScheduleDetailRow " + entry.row.key
            width: ListView.view.width
            height: entry.isPart ? 34 : (entry.isNone ? 64 : Math.max(64, shiftColumn.implicitHeight + 20))

            Text {
                visible: entry.isPart
                x: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                text: entry.row.title.toUpperCase()
                font: Theme.font(Theme.body4, "medium")
                color: "#6B7280"
            }
            Text {
                visible: entry.isNone
                anchors.centerIn: parent
                text: entry.row.title
                font: Theme.font(Theme.body2, "light")
                color: "#6B7280"
            }

            Rectangle {
                visible: !entry.isPart && !entry.isNone
                anchors.fill: parent
                color: "white"

                Column {
                    id: shiftColumn

                    x: 16
                    y: 10
                    width: parent.width - 32 - action.width - bulkActions.width - swapAction.width
                    spacing: 2

                    Text {
                        width: parent.width
                        text: entry.row.title
                        font: Theme.font(Theme.body2, "medium")
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: entry.isBulk ? 2 : 1
                        text: entry.row.subtitle
                        font: Theme.font(Theme.body3, "regular")
                        color: "#4D4D4D"
                    }
                    Text {
                        visible: text.length > 0
                        width: parent.width
                        text: entry.isOpen ? qsTranslate("Localizable", "Open shift") + (entry.row.detail.length > 0 ? " · " + entry.row.detail : "")
                                           : entry.row.detail
                        font: Theme.font(Theme.body4, "regular")
                        color: "#6B7280"
                    }
                    Text {
                        objectName: "olderScheduleShiftState"
                        visible: text.length > 0
                        text: entry.row.state
                        font: Theme.font(Theme.body4, "medium")
                        color: "#B45309"
                    }
                }

                Rectangle {
                    id: action

                    objectName: entry.row.canRelease ? "olderScheduleRelease_" + entry.row.shiftId
                              : entry.row.canPickUp ? "olderSchedulePickUp_" + entry.row.shiftId
                                                    : "olderScheduleCancelPickUp_" + entry.row.shiftId
                    visible: entry.row.canPickUp || entry.row.canCancelPickUp || entry.row.canRelease
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? actionLabel.implicitWidth + 24 : 0
                    height: 32
                    radius: 16
                    color: entry.row.canPickUp ? Theme.sysColorPrimary : "white"
                    border.color: Theme.sysColorPrimary
                    enabled: !root.controller.tradeRequest.busy

                    Text {
                        id: actionLabel

                        anchors.centerIn: parent
                        text: entry.row.canRelease ? qsTranslate("Localizable", "Release")
                            : entry.row.canPickUp ? qsTranslate("Localizable", "Pick Up")
                                                  : qsTranslate("Localizable", "Cancel Pick Up")
                        font: Theme.font(Theme.body3, "medium")
                        color: entry.row.canPickUp ? "white" : Theme.sysColorPrimary
                    }
                    TapHandler {
                        onTapped: {
                            if (entry.row.canRelease)
                                root.controller.beginRelease(entry.row.shiftId)
                            else if (entry.row.canPickUp)
                                root.controller.beginPickup(entry.row.shiftId)
                            else
                                root.controller.cancelPendingPickup(entry.row.shiftId)
                        }
                    }
                }

                Rectangle {
                    id: swapAction

                    objectName: "olderScheduleSwap_" + entry.row.shiftId
                    visible: entry.row.canSwap
                    anchors.right: action.left
                    anchors.rightMargin: visible ? 8 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? swapLabel.implicitWidth + 24 : 0
                    height: 32
                    radius: 16
                    color: "white"
                    border.color: Theme.sysColorPrimary
                    enabled: !root.controller.tradeRequest.busy

                    Text {
                        id: swapLabel

                        anchors.centerIn: parent
                        text: qsTranslate("Localizable", "Swap")
                        font: Theme.font(Theme.body3, "medium")
                        color: Theme.sysColorPrimary
                    }
                    TapHandler {
                        onTapped: root.controller.beginSwap(entry.row.shiftId)
                    }
                }

                Row {
                    id: bulkActions

                    visible: entry.isBulk
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? implicitWidth : 0
                    spacing: 8
                    enabled: !root.controller.tradeRequest.busy

                    Rectangle {
                        objectName: "olderScheduleBulkDecline_" + entry.row.shiftId
                        width: declineLabel.implicitWidth + 24
                        height: 32
                        radius: 16
                        color: "white"
                        border.color: Theme.sysColorPrimary

                        Text {
                            id: declineLabel

                            anchors.centerIn: parent
                            text: qsTranslate("Localizable", "Decline")
                            font: Theme.font(Theme.body3, "medium")
                            color: Theme.sysColorPrimary
                        }
                        TapHandler {
                            onTapped: root.controller.declineBulkOffer(entry.row.shiftId)
                        }
                    }
                    Rectangle {
                        objectName: "olderScheduleBulkAccept_" + entry.row.shiftId
                        width: acceptLabel.implicitWidth + 24
                        height: 32
                        radius: 16
                        color: Theme.sysColorPrimary

                        Text {
                            id: acceptLabel

                            anchors.centerIn: parent
                            text: qsTranslate("Localizable", "Accept")
                            font: Theme.font(Theme.body3, "medium")
                            color: "white"
                        }
                        TapHandler {
                            onTapped: root.controller.acceptBulkOffer(entry.row.shiftId)
                        }
                    }
                }

                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }
}
