pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The part of a partly released shift the employee keeps, under its shift card.
KVRowButton {
    id: root

    required property myScheduleRemainderCardView remainder

    signal tapped()

    objectName: remainder.accessibilityPrefix + " remainderCard " + remainder.shiftId
    implicitHeight: Math.max(44, content.implicitHeight)
    text: root.remainder.timeInterval + (root.remainder.jobInfo.length > 0 ? ", " + root.remainder.jobInfo : "")
    onClicked: root.tapped()

    Rectangle {
        width: 4
        height: parent.height
        radius: 4
        color: Theme.brandColor
        border.color: Theme.brandColor
        border.width: 0.5
        antialiasing: true
    }

    Column {
        id: content

        x: 20
        width: parent.width - x - 28
        anchors.verticalCenter: parent.verticalCenter
        // As on the shift card: the time sits right on the job line, the tag and the store keep 4 points.
        spacing: 0

        TagListView {
            visible: root.remainder.hasNote
            width: parent.width
            tags: [root.remainder.noteTag]
        }
        Text {
            objectName: root.remainder.accessibilityPrefix + " reminderTimeLabel " + root.remainder.shiftId
            topPadding: root.remainder.hasNote ? 4 : 0
            text: root.remainder.timeInterval
            font: Theme.font(Theme.body1, "medium", 0.15)
            color: Theme.sysColorOnSurface
        }
        Text {
            objectName: root.remainder.accessibilityPrefix + " reminderInfoLabel " + root.remainder.shiftId
            width: parent.width
            wrapMode: Text.Wrap
            visible: text.length > 0
            text: root.remainder.jobInfo
            font: Theme.font(Theme.body2, "regular", 0.25)
            color: Theme.sysColorOnSurface
        }
        Row {
            visible: root.remainder.hasStoreName
            topPadding: root.remainder.jobInfo.length > 0 ? 4 : 0
            spacing: 4

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                source: Theme.kvSymbol("locationOn")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.remainder.storeName
                font: Theme.font(Theme.body3, "regular")
                color: Theme.sysColorOnSurface
            }
        }
    }

    ThemeIcon {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        source: Theme.symbol("chevron.forward")
    }
}
