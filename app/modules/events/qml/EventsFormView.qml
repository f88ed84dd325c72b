pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Events

// The form that creates or edits an event: title, description, the all-day switch, start and end (moved
// by steps of 15 minutes, or of a day for an all-day event); Done once there is a title.
Rectangle {
    id: root

    required property EventsViewModel viewModel

    objectName: "eventsForm"
    color: Theme.lightGrayBackgroundColor

    component FormRow: Rectangle {
        id: formRow

        property string label
        default property alias content: holder.data

        width: parent ? parent.width : 0
        height: 56
        color: "white"

        Text {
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

    component StepButton: Basic.Button {
        width: 40
        height: 36
        flat: true
        font: Theme.font(Theme.body1, "semibold")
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
        FormRow {
            label: qsTranslate("Localizable", "Description")

            Basic.TextField {
                objectName: "eventsFormDescription"
                anchors.fill: parent
                background: Item {}
                leftPadding: 0
                rightPadding: 0
                maximumLength: 1000
                text: root.viewModel.formDescription
                placeholderText: qsTranslate("Localizable", "Optional")
                placeholderTextColor: Theme.disabledTextColor
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
                onTextEdited: root.viewModel.formDescription = text
            }
        }
        FormRow {
            label: qsTranslate("Localizable", "All Day")

            KVSwitch {
                objectName: "eventsFormAllDay"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: root.viewModel.formAllDay
                onToggled: root.viewModel.formAllDay = checked
            }
        }
        FormRow {
            label: qsTranslate("Localizable", "Starts")

            Text {
                objectName: "eventsFormStart"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.viewModel.formStartText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                StepButton {
                    objectName: "eventsFormStartEarlier"
                    text: "\u2212"
                    onClicked: root.viewModel.stepFormStart(-1)
                }
                StepButton {
                    objectName: "eventsFormStartLater"
                    text: "+"
                    onClicked: root.viewModel.stepFormStart(1)
                }
            }
        }
        FormRow {
            label: qsTranslate("Localizable", "Ends")

            Text {
                objectName: "eventsFormEnd"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.viewModel.formEndText
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                StepButton {
                    objectName: "eventsFormEndEarlier"
                    text: "\u2212"
                    onClicked: root.viewModel.stepFormEnd(-1)
                }
                StepButton {
                    objectName: "eventsFormEndLater"
                    text: "+"
                    onClicked: root.viewModel.stepFormEnd(1)
                }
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
