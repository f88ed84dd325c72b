pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Events

// The form that creates or edits an event: title, description, the all-day switch, start and end (each
// chosen on the day and time chooser, the day alone for an all-day event); Done once there is a title.
Rectangle {
    id: root

    required property EventsFormViewModel viewModel

    objectName: "eventsForm"
    color: Theme.lightGrayBackgroundColor

    component FormRow: Rectangle {
        id: formRow

        property string label
        property string labelName
        default property alias content: holder.data

        width: parent ? parent.width : 0
        height: 56
        color: "white"

        Text {
            objectName: formRow.labelName
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: formRow.label
            color: Theme.brandColor
            font: Theme.font(Theme.body3, "regular")
        }
        Item {
            id: holder

            x: 110
            width: formRow.width - 126
            height: formRow.height
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    // The start's or end's row: its label, the moment as the form reads it, and a tap opens the chooser.
    component MomentRow: KVRowButton {
        id: momentRow

        property string label
        property string value
        property string valueName

        width: parent ? parent.width : 0
        height: 56
        color: "white"
        text: momentRow.label + " " + momentRow.value

        contentItem: Item {
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: momentRow.label
                color: Theme.brandColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                objectName: momentRow.valueName
                x: 110
                width: parent.width - 126
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: momentRow.value
                elide: Text.ElideRight
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.formIsEdit ? qsTranslate("Localizable", "EventsCalendarEditEvent")
                                         : qsTranslate("Localizable", "EventsCalendarCreateEvent")
        leadingName: "eventsFormCancel"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: "eventsFormDone"
        trailingEnabled: root.viewModel.formCanSave
        onLeadingTapped: root.viewModel.cancelForm()
        onTrailingTapped: root.viewModel.saveForm()
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 16
        width: parent.width

        FormRow {
            label: qsTranslate("Localizable", "Title")

            Basic.TextField {
                objectName: "eventsFormTitle"
                anchors.fill: parent
                background: Item {}
                leftPadding: 0
                rightPadding: 0
                maximumLength: 100
                text: root.viewModel.formTitle
                placeholderText: qsTranslate("Localizable", "Required")
                placeholderTextColor: Theme.disabledTextColor
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
                onTextEdited: root.viewModel.formTitle = text
            }
        }
        // The description is written in the text editor the row opens.
        MomentRow {
            objectName: "eventsFormDescriptionRow"
            label: qsTranslate("Localizable", "Description")
            value: root.viewModel.formDescription
            valueName: "eventsFormDescription"
            onClicked: root.viewModel.openDescriptionEditor()
        }
        // The row says whether the event is all day, the switch beside it changes that.
        FormRow {
            label: root.viewModel.formAllDayText
            labelName: "eventsFormAllDayText"

            KVSwitch {
                objectName: "eventsFormAllDay"
                Accessible.name: root.viewModel.formAllDayText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: root.viewModel.formAllDay
                onToggled: root.viewModel.formAllDay = checked
            }
        }
        MomentRow {
            objectName: "eventsFormStartRow"
            label: qsTranslate("Localizable", "Starts")
            value: root.viewModel.formStartText
            valueName: "eventsFormStart"
            onClicked: root.viewModel.openStartPicker()
        }
        MomentRow {
            objectName: "eventsFormEndRow"
            label: qsTranslate("Localizable", "Ends")
            value: root.viewModel.formEndText
            valueName: "eventsFormEnd"
            onClicked: root.viewModel.openEndPicker()
        }
    }

    // The day and time chooser, or the description's editor, covers the form while open, made afresh each time.
    Loader {
        id: chooser

        function load() {
            if (root.viewModel.datePicker)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/DatePickerPage.qml",
                    {controller: root.viewModel.datePicker})
            else if (root.viewModel.textEditor)
                chooser.setSource("qrc:/qt/qml/Kelvaro/UICore/qml/TextEditorPage.qml",
                    {controller: root.viewModel.textEditor})
            else
                chooser.source = ""
        }

        anchors.fill: parent
        z: 2
        Component.onCompleted: chooser.load()

        Connections {
            target: root.viewModel

            function onDatePickerChanged() {
                chooser.load()
            }
        }
    }

    Basic.BusyIndicator {
        anchors.centerIn: parent
        running: root.viewModel.writeRequest.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
