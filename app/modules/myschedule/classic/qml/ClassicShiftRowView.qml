pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One shift row of a day: the day-part tag, then the time and job with its badge, or the note that the
// shift is in another store. The job line gives way first when the row is narrow.
RowLayout {
    id: root

    required property classicShiftRow shift
    property bool isSelected: false

    objectName: "classicShiftRow"
    spacing: 8

    Rectangle {
        Layout.preferredWidth: 60
        Layout.preferredHeight: 15
        color: root.isSelected ? Theme.brandColor : "black"

        Text {
            anchors.centerIn: parent
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.shift.title
            color: "white"
            font: Theme.font(Theme.body3, "regular")
        }
    }
    Text {
        visible: root.shift.isScheduledInOtherStore
        text: qsTranslate("Localizable", "Scheduled in Another Store")
        color: Theme.redTextColor
        font: Theme.font(Theme.body3, "bold")
    }
    Text {
        objectName: "classicShiftInfo"
        visible: !root.shift.isScheduledInOtherStore
        text: root.shift.info
        color: Theme.darkTextColor
        font: Theme.font(Theme.body3, root.shift.isRegular ? "bold" : "semibold")
    }
    Text {
        visible: !root.shift.isScheduledInOtherStore && root.shift.jobInfo !== ""
        Layout.fillWidth: true
        Layout.minimumWidth: 20
        elide: Text.ElideRight
        text: root.shift.jobInfo
        color: Theme.lightTextColor
        font: Theme.font(Theme.body3, "regular")
    }
    Image {
        objectName: "classicShiftTradeBadge"
        visible: !root.shift.isScheduledInOtherStore && root.shift.tradeBadge !== ""
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
        sourceSize.width: 32
        sourceSize.height: 32
        source: root.shift.tradeBadge !== "" ? "../icons/" + root.shift.tradeBadge + ".svg" : ""
    }
    SchedulerAttributeBadge {
        visible: !root.shift.isScheduledInOtherStore && root.shift.tradeBadge === "" && root.shift.isNotes
        letter: "N"
        fill: "#C2E2CA"
    }
    Item {
        Layout.fillWidth: true
        visible: root.shift.isScheduledInOtherStore || root.shift.jobInfo === ""
    }
}
