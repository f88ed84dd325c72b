pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One shift of a day: a line coloured by the trade state, the tags, the times, the job and, for another
// store, a pin and its name; a chevron closes the row. The day block handles the tap (a kit row, so a
// keyboard and a screen reader open it too).
KVRowButton {
    id: root

    required property myScheduleShiftCardView card

    signal tapped()

    objectName: card.accessibilityPrefix + " shiftCard " + card.cardId
    implicitHeight: Math.max(44, content.implicitHeight)
    text: root.card.timeInterval + (root.card.jobInfo.length > 0 ? ", " + root.card.jobInfo : "")
        + (root.card.hasStoreName ? ", " + root.card.storeName : "")
    onClicked: root.tapped()

    Rectangle {
        objectName: root.card.accessibilityPrefix + " shiftLine " + root.card.cardId
        width: 4
        height: parent.height
        radius: 4
        color: root.card.style.backgroundColor
        border.color: root.card.style.strokeColor
        border.width: 0.5
        antialiasing: true
    }

    Column {
        id: content

        x: 20
        width: parent.width - x - 28
        anchors.verticalCenter: parent.verticalCenter
        // The time sits right on the job line; the tags above it and the store below the job keep 4 points
        // (paddings rather than nested columns: a week makes many cards at once).
        spacing: 0

        TagListView {
            objectName: root.card.accessibilityPrefix + " tagView " + root.card.cardId
            visible: root.card.tags.length > 0
            width: parent.width
            tags: root.card.tags
        }
        Text {
            objectName: root.card.accessibilityPrefix + " timeLabel " + root.card.cardId
            width: parent.width
            topPadding: root.card.tags.length > 0 ? 4 : 0
            elide: Text.ElideRight
            text: root.card.timeInterval
            font: Theme.font(Theme.body1, "medium", 0.15)
            color: Theme.sysColorOnSurface
        }
        Text {
            objectName: root.card.accessibilityPrefix + " shiftInfoLabel " + root.card.cardId
            width: parent.width
            wrapMode: Text.Wrap
            visible: text.length > 0
            text: root.card.jobInfo
            font: Theme.font(Theme.body2, "regular", 0.25)
            color: Theme.sysColorOnSurface
        }
        Row {
            objectName: root.card.accessibilityPrefix + " storeView " + root.card.cardId
            visible: root.card.hasStoreName
            topPadding: root.card.jobInfo.length > 0 ? 4 : 0
            spacing: 4

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                source: Theme.kvSymbol("locationOn")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.storeName
                font: Theme.font(Theme.body3, "regular", 0.4)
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
