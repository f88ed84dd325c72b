pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A form's time of day on two wheels, hours and minutes in quarter hours; reports "HH:mm" when the user
// turns either wheel (not when the time is set from outside). A time set from outside shows at once.
Row {
    id: root

    property string time: "00:00"
    readonly property int hourIndex: parseInt(root.time.substring(0, 2))
    readonly property int quarterIndex: Math.floor(parseInt(root.time.substring(3, 5)) / 15)

    signal picked(string time)

    spacing: 4

    function pad(n: int): string {
        return n < 10 ? "0" + n : "" + n
    }

    // Given a new index, a wheel spins there through the values between (the hours the short way round:
    // from 00 to 14 through 23, 22, ... 15), so for a while it shows a time it does not hold. A wheel the
    // user turns is already there, and stopping it would end the turn.
    onHourIndexChanged: {
        if (!hours.moving)
            hours.positionViewAtIndex(root.hourIndex, Tumbler.Center)
    }
    onQuarterIndexChanged: {
        if (!minutes.moving)
            minutes.positionViewAtIndex(root.quarterIndex, Tumbler.Center)
    }

    function report() {
        if (hours.moving || minutes.moving)
            root.picked(root.pad(hours.currentIndex) + ":" + root.pad(minutes.currentIndex * 15))
    }

    Tumbler {
        id: hours

        objectName: root.objectName + "Hours"
        model: 24
        width: 64
        height: 140
        visibleItemCount: 5
        currentIndex: root.hourIndex
        onCurrentIndexChanged: root.report()
        delegate: Text {
            required property int modelData

            width: hours.availableWidth
            text: root.pad(modelData)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Theme.font(Theme.body1, "medium")
            color: Theme.darkTextColor
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: ":"
        font: Theme.font(Theme.body1, "bold")
    }
    Tumbler {
        id: minutes

        objectName: root.objectName + "Minutes"
        model: 4
        width: 64
        height: 140
        visibleItemCount: 5
        currentIndex: root.quarterIndex
        onCurrentIndexChanged: root.report()
        delegate: Text {
            required property int modelData

            // Four values do not fill the wheel's rows, so it lays them out as a plain list from its left
            // edge rather than down its middle: each number spans the wheel to be centred as the hours are.
            width: minutes.availableWidth
            text: root.pad(modelData * 15)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Theme.font(Theme.body1, "medium")
            color: Theme.darkTextColor
        }
    }
}
