pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A form's time of day on the kit's two wheels, hours and minutes in quarter hours; reports "HH:mm" when the
// user turns either wheel (not when the time is set from outside). A time set from outside shows at once.
Item {
    id: root

    property string time: "00:00"
    readonly property int hourIndex: parseInt(root.time.substring(0, 2))
    readonly property int quarterIndex: Math.floor(parseInt(root.time.substring(3, 5)) / 15)
    // While a time set from outside is written to the wheels: that is no turn of the user's.
    property bool showing: false

    signal picked(string time)

    implicitWidth: 140
    implicitHeight: 140

    function pad(n: int): string {
        return n < 10 ? "0" + n : "" + n
    }

    // A wheel the user is turning is left where it is: what it reports coming back must not end the turn.
    function show() {
        root.showing = true
        wheelModel.turnWheelTo(0, Math.max(0, Math.min(23, root.hourIndex || 0)))
        wheelModel.turnWheelTo(1, Math.max(0, Math.min(3, root.quarterIndex || 0)))
        root.showing = false
    }

    onHourIndexChanged: root.show()
    onQuarterIndexChanged: root.show()

    DateWheelModel {
        id: wheelModel

        mode: DateWheelModel.Time
        minuteInterval: 15
        // A day in mid-January has every hour on the clock, wherever the device is.
        date: new Date(2001, 0, 15, 12, 0)
        onValueTurned: {
            if (root.showing)
                return
            const wheels = wheelModel.wheels
            root.picked(root.pad(wheels[0].selectedRow) + ":" + root.pad(wheels[1].selectedRow * 15))
        }
    }
    Component.onCompleted: root.show()

    DateWheelView {
        anchors.fill: parent
        model: wheelModel
        wheelNames: [root.objectName + "Hours", root.objectName + "Minutes"]
        // The day's hours go round (00 follows 23); the four quarters are fewer than the wheel's lines.
        wheelWraps: [true, false]
        spacing: 12
        lineFont: Theme.font(Theme.body1, "medium")
        chosenLineFont: Theme.font(Theme.body1, "medium")
    }
    Text {
        anchors.centerIn: parent
        text: ":"
        font: Theme.font(Theme.body1, "bold")
        color: Theme.sysColorOnSurface
    }
}
