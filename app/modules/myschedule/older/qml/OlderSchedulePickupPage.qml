pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// The pick-up reason sheet: the chosen shift, the warning when it meets one of the user's own shifts,
// and an optional reason of at most 256 characters; Done sends the pick-up once.
Rectangle {
    id: root

    required property OlderSchedulePickupViewController controller

    objectName: "olderSchedulePickupPage"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Pick Up Shift")
        leadingName: "olderSchedulePickupCancel"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "olderSchedulePickupDone"
        trailingEnabled: !root.controller.request.busy
        onLeadingTapped: root.controller.cancel()
        onTrailingTapped: root.controller.done()
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        spacing: 10

        Text {
            text: root.controller.title
            font: Theme.font(Theme.body1, "medium")
            color: Theme.sysColorOnSurface
        }
        Rectangle {
            objectName: "olderSchedulePickupOverlap"
            visible: root.controller.overlap.length > 0
            width: parent.width
            height: visible ? overlapText.implicitHeight + 16 : 0
            radius: 6
            color: "#FFF4E5"

            Text {
                id: overlapText

                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.Wrap
                text: root.controller.overlap
                font: Theme.font(Theme.body3, "regular")
                color: "#B45309"
            }
        }
        Text {
            text: qsTranslate("Localizable", "Reason (optional)")
            font: Theme.font(Theme.body3, "medium")
            color: "#6B7280"
        }
        Rectangle {
            width: parent.width
            height: 140
            radius: 6
            color: "white"
            border.color: "#D1D5DB"

            TextArea {
                id: reason

                objectName: "olderSchedulePickupReason"
                Accessible.name: qsTranslate("Localizable", "Reason (optional)")
                anchors.fill: parent
                wrapMode: TextEdit.Wrap
                text: root.controller.reason
                font: Theme.font(Theme.body2, "regular")
                background: null
                onTextChanged: {
                    // An edit past the limit is refused whole.
                    if (!root.controller.setReason(reason.text))
                        reason.text = root.controller.reason
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.controller.request.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    // Its failures and confirmations show over the sheet.
    AlertView {
        presenter: root.controller.alerts
    }
}
