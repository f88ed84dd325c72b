pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Messages

// One message of a folder: unread dot, sender, date, subject and the priority mark; in edit mode a round
// check in front.
Rectangle {
    id: root

    required property messageRow row
    property bool editing: false
    // Whether a leftward swipe offers Delete (never in the trash, never while editing).
    property bool swipeDeletes: false
    property ImageCache photos
    // Swiped open: the row shows its Delete button.
    property bool swipedOpen: false

    signal tapped(int index)
    signal deleteTapped(int index)

    objectName: "messageRow_" + root.row.recipId
    height: 68
    // The message open beside the list (or chosen) is drawn with the shared cells' selected background,
    // over the row's white.
    readonly property bool selected: root.row.selected
    property Item selectedBackgroundView: null
    color: "transparent"
    Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(root, Theme.selectedRowColor)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }

    // Under the row's lines: a kit row that opens the message, or in edit mode a check box that chooses
    // it, so a keyboard and a screen reader do what a tap does.
    KVRowButton {
        objectName: "messageRowOpen_" + root.row.recipId
        anchors.fill: parent
        visible: !root.editing
        text: root.row.sender + ", " + root.row.subject
        pressedColor: root.row.selected ? "transparent" : "#F2F2F7"
        Accessible.selected: root.row.selected
        onClicked: {
            if (root.swipedOpen)
                root.swipedOpen = false
            else
                root.tapped(root.row.index)
        }
    }
    KVCheckRow {
        objectName: "messageRowChoose_" + root.row.recipId
        anchors.fill: parent
        visible: root.editing
        text: root.row.sender + ", " + root.row.subject
        chosen: root.row.chosen
        pressedColor: "#F2F2F7"
        onClicked: root.tapped(root.row.index)
    }

    Rectangle {
        id: check

        visible: root.editing
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 11
        border.width: root.row.chosen ? 0 : 1.5
        border.color: "#C7C7CC"
        color: root.row.chosen ? Theme.brandColor : "transparent"

        Text {
            anchors.centerIn: parent
            visible: root.row.chosen
            text: "\u2713"
            color: "white"
            font: Theme.font(Theme.body3, "bold")
        }
    }

    Rectangle {
        id: unreadMark

        // The message last drawn here and whether it was unread: a mark the server has just read fades out
        // over half a second, where a row that now draws another message simply shows its own.
        property string heldId: ""
        property bool heldUnread: false

        function follow() {
            const fades = unreadMark.heldId === root.row.recipId && unreadMark.heldUnread && !root.row.unread
            if (fades) {
                fadeOut.restart()
            } else if (root.row.unread || unreadMark.heldId !== root.row.recipId) {
                fadeOut.stop()
                unreadMark.opacity = 1
            }
            unreadMark.heldId = root.row.recipId
            unreadMark.heldUnread = root.row.unread
        }

        objectName: "messageUnread_" + root.row.recipId
        visible: root.row.unread || fadeOut.running
        Component.onCompleted: unreadMark.follow()
        x: root.editing ? 40 : 8
        anchors.verticalCenter: parent.verticalCenter
        width: 9
        height: 9
        radius: 4.5
        color: Theme.brandColor

        Connections {
            target: root

            function onRowChanged() {
                unreadMark.follow()
            }
        }
        NumberAnimation {
            id: fadeOut

            target: unreadMark
            property: "opacity"
            from: 1
            to: 0
            duration: 500
            onFinished: unreadMark.opacity = 1
        }
    }

    MessageAvatar {
        id: avatar

        objectName: "messagePhoto_" + root.row.recipId
        x: root.editing ? 54 : 22
        anchors.verticalCenter: parent.verticalCenter
        initials: root.row.initials
        photo: root.row.photo
        photos: root.photos
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Item {
            width: parent.width
            height: sender.implicitHeight

            Text {
                id: sender

                anchors.left: parent.left
                anchors.right: date.left
                anchors.rightMargin: 8
                text: root.row.sender
                elide: Text.ElideRight
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, root.row.unread ? "bold" : "semibold")
            }
            Text {
                id: date

                anchors.right: parent.right
                text: root.row.date
                color: Theme.lightTextColor
                font: Theme.font(Theme.body4, "regular")
            }
        }
        Row {
            width: parent.width
            spacing: 6

            Text {
                visible: root.row.priority
                text: "!"
                color: Theme.redTextColor
                font: Theme.font(Theme.body3, "bold")
            }
            Text {
                width: parent.width - (root.row.priority ? 14 : 0)
                text: root.row.subject
                elide: Text.ElideRight
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
    }

    Rectangle {
        objectName: "messageSwipeDelete_" + root.row.recipId
        anchors.right: parent.right
        z: 2
        width: 80
        height: parent.height
        visible: root.swipedOpen && root.swipeDeletes && !root.editing
        color: Theme.redTextColor

        PlainButton {
            anchors.fill: parent
            text: qsTranslate("Localizable", "Delete")
            onClicked: {
                root.swipedOpen = false
                root.deleteTapped(root.row.index)
            }
        }
        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Delete")
            font: Theme.font(Theme.body1, "medium")
            color: "white"
        }
    }

    // A leftward swipe opens the row's Delete button; a rightward one closes it.
    DragHandler {
        enabled: root.swipeDeletes && !root.editing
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

    KVDivider {
        anchors.bottom: parent.bottom
        x: 74
        width: parent.width - x
        color: Theme.outlineVariantLight
    }
}
