pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// One request: its kind's icon and title (with the reason type), its days, its times or shifts, and for
// time off its state; in edit mode a mark to pick it for deletion when it can be deleted.
Rectangle {
    id: root

    required property timeOffRequestRow row
    required property RequestsMasterListViewController controller

    objectName: "requestRow " + root.row.requestId
    height: 83
    // Picked in edit mode, or on a tablet the request the pane shows: drawn with the shared cells' selected
    // background, over the row's white.
    readonly property bool selected: root.row.selected
        || (!root.controller.editing && root.row.requestId === root.controller.selectedRequestId)
    property Item selectedBackgroundView: null
    color: "transparent"
    Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(root, Theme.selectedRowColor)

    readonly property bool picking: root.controller.editing
    // What a screen reader reads: the lines the row shows.
    readonly property string spoken: root.row.title + ", " + root.row.dates
        + (root.row.subtitle.length > 0 ? ", " + root.row.subtitle : "")
        + (root.row.status.length > 0 ? ", " + root.row.status : "")
    // The line under the row, drawn only while the list holds two requests or more.
    property bool separated: true
    // Swiped open: the row shows its Delete button.
    property bool swipedOpen: false

    clip: true

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }

    // The row opens its request, or in edit mode picks it: a kit control under its lines, so a keyboard
    // and a screen reader do it too (a check box while picking).
    KVRowButton {
        anchors.fill: parent
        visible: !root.picking
        enabled: !root.swipedOpen
        pressedColor: "transparent"
        text: root.spoken
        onClicked: root.controller.openRequest(root.row.requestId)
    }
    KVCheckRow {
        objectName: "requestPickRow " + root.row.requestId
        anchors.fill: parent
        visible: root.picking
        // A request that cannot be deleted (a denied one) cannot be picked either: a screen reader hears so.
        enabled: root.row.deletable
        pressedColor: "transparent"
        text: root.spoken
        chosen: root.row.selected
        onClicked: root.controller.toggleSelected(root.row.requestId)
    }

    Rectangle {
        objectName: "requestSwipeDelete " + root.row.requestId
        anchors.right: parent.right
        z: 2
        width: 80
        height: parent.height
        visible: root.swipedOpen
        color: "#D0021B"

        PlainButton {
            anchors.fill: parent
            text: qsTranslate("Localizable", "Delete")
            onClicked: {
                root.swipedOpen = false
                root.controller.swipeDelete(root.row.requestId)
            }
        }
        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Delete")
            font: Theme.font(Theme.body1, "medium")
            color: "white"
        }
    }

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

    // The kind's black tile.
    Rectangle {
        id: kindTile

        objectName: "requestIcon " + root.row.requestId
        property string icon: root.row.icon

        anchors.left: mark.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 2
        color: "black"

        Image {
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize.width: 40
            sourceSize.height: 40
            source: Qt.resolvedUrl("icons/" + kindTile.icon + ".svg")
        }
    }

    Column {
        anchors.left: kindTile.right
        anchors.leftMargin: 12
        anchors.right: status.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "requestTitle " + root.row.requestId
            width: parent.width
            text: root.row.title
            elide: Text.ElideRight
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        Text {
            objectName: "requestDates " + root.row.requestId
            width: parent.width
            text: root.row.dates
            elide: Text.ElideRight
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
        Text {
            objectName: "requestSubtitle " + root.row.requestId
            width: parent.width
            text: root.row.subtitle
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
    }

    Rectangle {
        id: status

        objectName: "requestStatus " + root.row.requestId
        anchors.right: parent.right
        anchors.rightMargin: root.swipedOpen ? 96 : 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row.status.length > 0
        width: visible ? statusText.implicitWidth + 16 : 0
        height: 24
        radius: 12
        // The time-off states' own colours, as the request form's state row has them.
        color: root.row.statusKey === "PendingApproval" ? "#FF9933" : root.row.statusKey === "Approved" ? "#0099CC"
            : "#CC0000"

        Text {
            id: statusText

            objectName: "requestStatusText " + root.row.requestId
            anchors.centerIn: parent
            text: root.row.status
            font: Theme.font(Theme.body3, "medium")
            color: "white"
        }
    }

    KVDivider {
        objectName: "requestSeparator " + root.row.requestId
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.separated
    }

    // A leftward swipe of a request that may go opens its Delete button; a rightward one closes it.
    DragHandler {
        enabled: root.row.deletable && !root.picking
        target: null
        // The row's own swipe wins over the side menu's pan of the front.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        xAxis.enabled: true
        yAxis.enabled: false
        onTranslationChanged: {
            if (Math.abs(translation.x) > 40)
                root.swipedOpen = translation.x < 0
        }
    }
}
