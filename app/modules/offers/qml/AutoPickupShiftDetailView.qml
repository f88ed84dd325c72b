pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// One of the employee's own shifts: titled by its day, its day part, its times, and its schedule, job
// and location.
Column {
    id: root

    required property AutoPickupShiftDetailController detail

    objectName: "autoPickupShiftDetail"

    SheetNavigationBar {
        width: parent.width
        title: root.detail.title
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "autoPickupShiftDetailClose"
        onLeadingTapped: root.detail.close()
    }
    Repeater {
        model: root.detail.facts

        delegate: Text {
            required property string modelData
            required property int index

            objectName: "autoPickupShiftDetailLine_" + index
            x: 16
            width: root.width - 32
            topPadding: 10
            bottomPadding: 4
            visible: modelData !== ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: modelData
            color: index === 0 ? Theme.darkTextColor : Theme.lightTextColor
            font: Theme.font(index === 0 ? Theme.body1 : Theme.body2, index === 0 ? "semibold" : "regular")
        }
    }
    Item {
        width: 1
        height: 16
    }
}
