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
        OlderScheduleOverlapWarning {
            objectName: "olderSchedulePickupOverlap"
            width: parent.width
            text: root.controller.overlap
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
                // The keyboard is up for the reason when the sheet opens.
                Component.onCompleted: if (reason.visible) reason.forceActiveFocus()
                onVisibleChanged: if (reason.visible) reason.forceActiveFocus()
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
