pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Login

// Several accounts use the contact: choose one, then Continue sends its user name.
ForgotFlowFrame {
    id: root

    readonly property AuthForgotUsernameMultiAccountsViewModel model_: root.viewModel as AuthForgotUsernameMultiAccountsViewModel

    objectName: "forgotMultiAccountsView"

    ForgotFlowText {
        objectName: "forgotAccountsDescription"
        text: root.model_ ? root.model_.descriptionText : ""
    }
    // The kit's choice, drawn as the forgot flow's other fields: grey text on white, a chevron at its end.
    KVComboBox {
        id: picker

        objectName: "forgotAccountPicker"
        width: parent.width
        height: 34
        model: root.model_ ? root.model_.accountNames : []
        currentIndex: root.model_ ? root.model_.selectedIndex : -1
        displayText: root.model_ ? root.model_.selectionLabel : ""
        onActivated: index => root.model_.selectedIndex = index
        delegate: ItemDelegate {
            id: option

            required property int index
            required property string modelData
            // The menu marks the account chosen so far.
            readonly property bool chosen: option.index === picker.currentIndex

            objectName: "forgotAccountOption_" + index
            width: picker.width
            text: modelData
            rightPadding: 40
            highlighted: picker.highlightedIndex === index
            Accessible.checkable: true
            Accessible.checked: option.chosen

            Checkmark {
                objectName: "forgotAccountChosenMark"
                checked: option.chosen
            }
        }
        // A screen reader reads what the label shows: "Select account" or the account chosen.
        Accessible.name: picker.displayText
        Accessible.description: root.model_ ? root.model_.descriptionText : ""
        indicator: ThemeIcon {
            x: picker.width - width - 4
            y: (picker.height - height) / 2
            size: 16
            source: Theme.tinted(Theme.symbol("chevron.down"), "gray")
        }
        contentItem: Text {
            leftPadding: 8
            rightPadding: 24
            text: picker.displayText
            color: picker.currentIndex >= 0 ? "gray" : Theme.disabledTextColor
            font: Theme.font(Theme.body1, "regular")
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: 4
            color: "white"
        }
    }
    Item {
        width: 1
        height: 28
    }
    ForgotFlowButton {
        objectName: "forgotContinueButton"
        text: qsTr("Continue")
        onClicked: root.model_.continueTapped()
    }
}
