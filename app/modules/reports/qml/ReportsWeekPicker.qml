pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Reports

// The tablet's week picker: the current week and the 51 before it, the shown one checked and scrolled
// into view; Done shows the checked week, Cancel leaves the report as it is.
Rectangle {
    id: root

    required property ReportsWeekPickerController controller
    property int checkedRow: 0

    signal finished()

    objectName: "reportsWeekPicker"
    color: "white"

    // Made as its sheet opens: the shown week starts checked and in view.
    Component.onCompleted: {
        root.checkedRow = root.controller.selectedWeekRow
        weeks.positionViewAtIndex(root.checkedRow, ListView.Contain)
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Select Week")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "reportsWeekCancel"
        trailingName: "reportsWeekDone"
        onLeadingTapped: root.finished()
        // The week is chosen before the sheet closes: closing lets this picker go.
        onTrailingTapped: {
            root.controller.chooseWeek(root.checkedRow)
            root.finished()
        }
    }

    ListView {
        id: weeks

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.controller.weekRows

        delegate: KVRowButton {
            id: week

            required property string modelData
            required property int index

            objectName: "reportsWeekRow_" + index
            width: ListView.view.width
            height: 44
            color: "white"
            text: week.modelData
            onClicked: root.checkedRow = week.index

            contentItem: Item {
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: week.modelData
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, week.index === root.checkedRow ? "semibold" : "regular")
                }
                Text {
                    objectName: "reportsWeekCheck_" + week.index
                    visible: week.index === root.checkedRow
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u2713"
                    color: Theme.brandColor
                    font: Theme.font(Theme.body1, "bold")
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 16
                    color: Theme.outlineVariantLight
                }
            }
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }
}
