pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// One shift of a classic pending-trade card: the day part's dark box, then the title, the times, the
// job line, the status line with its icon and, where the card has one, its button.
Row {
    id: root

    property tradeShiftPanel panel
    // "release", "pickup" or "swap".
    property string icon
    // The other shift of a swap keeps its job line even when it is empty.
    property bool keepsEmptyJobLine: false
    property bool semiboldTimes: true
    property string buttonText
    property string buttonName
    property color buttonColor: Theme.redTextColor
    // The icon before the button's title, a file of icons/ by its stem; and how far the button sits in.
    property string buttonIcon
    property real buttonInset: 0
    property bool buttonEnabled: true

    signal buttonTapped()

    spacing: 8

    Rectangle {
        objectName: "classicTradeDayPart"
        width: 44
        height: 44
        color: Theme.darkTextColor

        Text {
            anchors.centerIn: parent
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            // A long day part's name shrinks to the box rather than losing its end.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            text: root.panel.dayPartName
            color: "white"
            font: Theme.font(Theme.body2, "regular")
        }
    }
    Column {
        width: root.width - 44 - root.spacing
        spacing: 2

        Text {
            objectName: "classicTradeTitle"
            width: parent.width
            elide: Text.ElideRight
            text: root.panel.title
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
        }
        Text {
            objectName: "classicTradeTimes"
            width: parent.width
            elide: Text.ElideRight
            text: root.panel.timeInterval
            color: Theme.darkTextColor
            font: Theme.font(Theme.body3, root.semiboldTimes ? "semibold" : "regular")
        }
        Text {
            objectName: "classicTradeJob"
            width: parent.width
            visible: root.keepsEmptyJobLine || root.panel.jobInfo !== ""
            wrapMode: Text.Wrap
            text: root.panel.jobInfo
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "regular")
        }
        Row {
            visible: root.panel.statusText !== ""
            spacing: 6

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                sourceSize.width: 28
                sourceSize.height: 28
                source: Qt.resolvedUrl("icons/" + root.icon + ".svg")
            }
            Text {
                objectName: "classicTradeStatus"
                anchors.verticalCenter: parent.verticalCenter
                text: root.panel.statusText
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
        Item {
            visible: root.buttonText !== ""
            width: parent.width
            height: visible ? button.implicitHeight + 10 : 0

            KVMainButton {
                id: button

                objectName: root.buttonName
                x: root.buttonInset
                y: 10
                buttonTitle: root.buttonText
                iconSource: root.buttonIcon !== "" ? Qt.resolvedUrl("icons/" + root.buttonIcon + ".svg") : ""
                padding: 20
                enabled: root.buttonEnabled
                opacity: enabled ? 1 : 0.4
                buttonStyle: KVMainButtonStyle {
                    color: root.buttonColor
                    minHeight: 32
                    minWidth: 160
                }
                onClicked: root.buttonTapped()
            }
        }
    }
}
