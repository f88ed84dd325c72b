pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A form's time of day on two wheels, hours and minutes in quarter hours; reports "HH:mm" when the user
// turns either wheel (not when the time is set from outside).
Row {
    id: root

    property string time: "00:00"

    signal picked(string time)

    spacing: 4

    function pad(n: int): string {
        return n < 10 ? "0" + n : "" + n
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
        currentIndex: parseInt(root.time.substring(0, 2))
        onCurrentIndexChanged: root.report()
        delegate: Text {
            required property int modelData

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
        currentIndex: Math.floor(parseInt(root.time.substring(3, 5)) / 15)
        onCurrentIndexChanged: root.report()
        delegate: Text {
            required property int modelData

            text: root.pad(modelData * 15)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Theme.font(Theme.body1, "medium")
            color: Theme.darkTextColor
        }
    }
}
