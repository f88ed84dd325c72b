pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TimeOff

// One request: its kind (and reason type), days, shifts and state; in edit mode a mark to pick it for
// deletion when it can be deleted.
Rectangle {
    id: root

    required property timeOffRequestRow row
    required property RequestsMasterListViewController controller

    objectName: "requestRow " + root.row.requestId
    height: 83
    color: root.row.selected ? Theme.selectedRowColor : "white"

    readonly property bool picking: root.controller.editing

    Rectangle {
        id: mark

        objectName: "requestPick " + root.row.requestId
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: root.picking ? 22 : 0
        height: 22
        radius: 11
        visible: root.picking
        opacity: root.row.deletable ? 1 : 0.3
        color: root.row.selected ? "#D0021B" : "transparent"
        border.width: root.row.selected ? 0 : 1.5
        border.color: Theme.outlineVariant

        ThemeIcon {
            anchors.centerIn: parent
            size: 12
            visible: root.row.selected
            source: Theme.tinted(Theme.symbol("checkmark"), "white")
        }
    }

    Column {
        anchors.left: mark.right
        anchors.leftMargin: 16
        anchors.right: status.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            width: parent.width
            text: root.row.title
            elide: Text.ElideRight
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        Text {
            width: parent.width
            text: root.row.dates
            elide: Text.ElideRight
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Text {
            width: parent.width
            text: root.row.reason.length > 0 ? root.row.shifts + " · " + root.row.reason : root.row.shifts
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
    }

    Rectangle {
        id: status

        objectName: "requestStatus " + root.row.requestId
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row.status.length > 0
        width: visible ? statusText.implicitWidth + 16 : 0
        height: 24
        radius: 12
        color: root.row.statusKey === "Approved" ? "#E3F4E8" : root.row.statusKey === "Denied" ? "#FBE4E6" : "#FFF3DC"

        Text {
            id: statusText

            anchors.centerIn: parent
            text: root.row.status
            font: Theme.font(Theme.body3, "medium")
            color: root.row.statusKey === "Approved" ? "#1E7B3A" : root.row.statusKey === "Denied" ? "#B00020" : "#9A6200"
        }
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }

    TapHandler {
        onTapped: root.picking ? root.controller.toggleSelected(root.row.requestId)
                               : root.controller.openRequest(root.row.requestId)
    }
}
