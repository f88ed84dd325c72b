pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TimeOff

// The hours left per paid-time-off balance: "PTO Hours *", one line per balance sorted by its description,
// and the footnote on pending time off.
Rectangle {
    id: root

    // The balance lines (ptoBalanceRow), from the request list.
    required property QtObject balances

    objectName: "ptoBalanceBlock"
    color: "white"
    implicitHeight: column.implicitHeight + 10

    Column {
        id: column

        x: 20
        y: 5
        width: parent.width - 25
        spacing: 2

        Text {
            objectName: "ptoBalanceHeader"
            text: qsTranslate("Localizable", "PTO Hours *")
            font.family: Theme.font(Theme.body2, "medium").family
            font.weight: Theme.font(Theme.body2, "medium").weight
            font.pixelSize: 15
            color: "#8E8E93"
        }
        Column {
            width: parent.width
            spacing: 1

            Repeater {
                model: root.balances

                delegate: Row {
                    id: line

                    required property ptoBalanceRow row

                    objectName: "ptoBalanceLine " + line.row.description
                    Text {
                        text: line.row.description
                        font.family: Theme.font(Theme.body2, "regular").family
                        font.pixelSize: 13
                        color: Qt.rgba(17 / 255, 17 / 255, 17 / 255, 1)
                    }
                    Text {
                        text: line.row.hours
                        font.family: Theme.font(Theme.body2, "regular").family
                        font.pixelSize: 13
                        color: "#8E8E93"
                    }
                }
            }
        }
        Text {
            objectName: "ptoBalanceFootnote"
            width: parent.width
            text: qsTranslate("Localizable", "*Available hours may be less if there is any approved or pending PTO that hasn't been taken yet. The available balance will update once payroll for those days has been processed.")
            wrapMode: Text.WordWrap
            font.family: Theme.font(Theme.body2, "light").family
            font.weight: Theme.font(Theme.body2, "light").weight
            font.pixelSize: 13
            color: "#8E8E93"
        }
    }
}
