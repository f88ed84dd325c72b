pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings
import Kelvaro.Profile

// The questions a security-question row may take; the row's own carries a check mark. A tap chooses and
// goes back.
Rectangle {
    id: root

    required property SecurityQuestionPickerViewModel viewModel
    required property SettingsCoordinator coordinator
    required property bool showsBack

    objectName: "selectSecurityQuestionView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    SettingsTitleBar {
        id: bar

        width: parent.width
        title: ""
        showsBack: root.showsBack
        onBackTapped: root.coordinator.back()
    }

    ListView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.viewModel.choices

        delegate: Item {
            id: choice

            required property securityQuestionChoice row
            required property int index

            objectName: "securityQuestionChoice_" + choice.index
            width: ListView.view.width
            height: label.implicitHeight + 32

            Text {
                id: label

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16 - 48
                wrapMode: Text.WordWrap
                text: choice.row.question
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            Checkmark {
                checked: choice.row.checked
            }
            KVDivider {
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 16
                color: Theme.outlineVariantLight
            }
            // Under the row's lines: its question names it, and a screen reader hears whether it is chosen.
            KVRowButton {
                anchors.fill: parent
                z: -1
                text: choice.row.question
                Accessible.selected: choice.row.checked
                onClicked: root.viewModel.pick(choice.row.id)
            }
        }
    }
}
