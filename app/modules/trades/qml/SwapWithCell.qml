pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One shift row of the classic swap screens: the day-part badge, the coworker (on their shifts), the
// times and the job line, with a chevron on rows that open the next step.
Rectangle {
    id: root

    property string dayPart
    // The day part's square; a screen that names day parts shows it blank for an unknown one.
    property bool badged: dayPart !== ""
    property string employeeName
    property string time
    property string jobInfo
    // The user's own shift: bold times, no name line, full-width dividers, more room.
    property bool mine: false
    property bool showForwardImage: !mine
    property bool showBottomDivider: !mine
    // Only a row that opens the next step is a control.
    property bool tappable: !mine

    signal tapped

    readonly property int inset: root.mine ? 0 : 20

    width: parent ? parent.width : 0
    height: body.height + (root.mine ? 40 : 16) + 1 + (root.showBottomDivider ? 1 : 0)
    color: "white"

    // A coworker's row opens the next step: a kit row under the row's lines, so a keyboard and a screen
    // reader open it too. The user's own shift is only read.
    KVRowButton {
        objectName: "swapWithCellButton"
        anchors.fill: parent
        visible: root.tappable
        text: (root.employeeName.length > 0 ? root.employeeName + ", " : "") + root.time
            + (root.jobInfo.length > 0 ? ", " + root.jobInfo : "")
        onClicked: root.tapped()
    }
    KVDivider {
        x: root.inset
        width: parent.width - 2 * root.inset
    }
    Row {
        id: body

        x: 20
        y: (root.mine ? 20 : 8) + 1
        width: parent.width - 40
        spacing: 8

        Rectangle {
            objectName: root.objectName + "DayPart"
            visible: root.badged
            width: 44
            height: 44
            color: Theme.darkTextColor

            Text {
                anchors.centerIn: parent
                width: 42
                height: 42
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                // Names break between their words only; a word too long for the square shrinks to it.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                text: root.dayPart
                color: "white"
                font: Theme.font(Theme.body2, "regular")
            }
        }
        Column {
            width: body.width - (root.badged ? 52 : 0) - (root.showForwardImage ? 16 : 0)
            spacing: 2

            Text {
                visible: !root.mine
                width: parent.width
                elide: Text.ElideRight
                text: root.employeeName
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: root.time
                color: Theme.darkTextColor
                font: root.mine ? Theme.font(Theme.body1, "bold") : Theme.font(Theme.body2, "regular")
            }
            Text {
                visible: text !== ""
                width: parent.width
                elide: Text.ElideRight
                text: root.jobInfo
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
    }
    Image {
        objectName: root.objectName + "Chevron"
        visible: root.showForwardImage
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: body.verticalCenter
        width: 8
        height: 13
        sourceSize.width: 16
        sourceSize.height: 26
        fillMode: Image.Stretch
        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.lightTextColor)
    }
    KVDivider {
        objectName: root.objectName + "BottomDivider"
        visible: root.showBottomDivider
        anchors.bottom: parent.bottom
        x: root.inset
        width: parent.width - 2 * root.inset
    }
}
