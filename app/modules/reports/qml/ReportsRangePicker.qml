pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Reports

// The phone's range picker: the first and last day of the report, each chosen on a month calendar, kept
// under a month by moving the other end; the current week in one tap. Done shows the range, Cancel leaves
// the report as it is.
Rectangle {
    id: root

    required property ReportsRangePickerController controller
    property bool isPad: false
    // The end being chosen on the calendar: 0 the start, 1 the end.
    property int editing: 0

    signal finished()

    objectName: "reportsRangePicker"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Date Range")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "reportsRangeCancel"
        trailingName: "reportsRangeDone"
        onLeadingTapped: root.finished()
        // The range is applied before the sheet closes: closing lets this picker go.
        onTrailingTapped: {
            root.controller.applyRange()
            root.finished()
        }
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 20
        width: parent.width
        spacing: 20

        Column {
            id: rangeRows

            width: parent.width

            Repeater {
                model: [
                    { title: qsTranslate("Localizable", "Starts"), value: root.controller.draftStartText },
                    { title: qsTranslate("Localizable", "Ends"), value: root.controller.draftEndText }
                ]

                delegate: KVRowButton {
                    id: rangeRow

                    required property var modelData
                    required property int index

                    objectName: index === 0 ? "reportsRangeStart" : "reportsRangeEnd"
                    width: rangeRows.width
                    height: 48
                    color: "white"
                    text: rangeRow.modelData.title + " " + rangeRow.modelData.value
                    onClicked: {
                        root.editing = rangeRow.index
                        dateSheet.open()
                    }

                    contentItem: Item {
                        Text {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: rangeRow.modelData.title
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body1, "medium")
                        }
                        Text {
                            objectName: rangeRow.objectName + "Value"
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: rangeRow.modelData.value
                            color: Theme.brandColor
                            font: Theme.font(Theme.body1, "regular")
                        }
                        KVDivider {
                            visible: rangeRow.index === 0
                            anchors.bottom: parent.bottom
                            x: 16
                            width: parent.width - 16
                            color: Theme.outlineVariantLight
                        }
                    }
                }
            }
        }

        KVRowButton {
            objectName: "reportsRangeCurrentWeek"
            width: parent.width
            height: 48
            color: "white"
            text: qsTranslate("Localizable", "Current Week")
            onClicked: root.controller.draftCurrentWeek()

            contentItem: Item {
                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Current Week")
                    color: Theme.brandColor
                    font: Theme.font(Theme.body1, "semibold")
                }
            }
        }
    }

    SheetPopup {
        id: dateSheet

        isPad: root.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onDismissed: close()
        onOpened: picker.date = root.controller.draftDay(root.editing === 1)

        KVDatePicker {
            id: picker

            objectName: "reportsRangeDatePicker"
            anchors.fill: parent
            isPad: root.isPad
            onDismissRequested: dateSheet.close()
            onDateWritten: date => {
                dateSheet.close()
                root.controller.editDraft(root.editing === 1, date)
            }
        }
    }
}
