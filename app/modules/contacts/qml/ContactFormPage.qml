pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Contacts

// Creating or changing a card: one field per text; Done stays off until a field holds text.
Rectangle {
    id: root

    required property ContactsViewModel viewModel

    objectName: "contactForm"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.formIsEdit ? qsTranslate("Localizable", "Edit Contact") : qsTranslate("Localizable", "New Contact")
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingEnabled: root.viewModel.canSave
        leadingName: "contactFormCancel"
        trailingName: "contactFormDone"
        onLeadingTapped: root.viewModel.cancelForm()
        onTrailingTapped: root.viewModel.saveForm()
    }

    ListView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.viewModel.formRows
        delegate: Item {
            id: fieldItem

            required property contactFieldRow row

            width: ListView.view.width
            height: 50

            Text {
                id: label

                x: 16
                width: 96
                anchors.verticalCenter: parent.verticalCenter
                text: fieldItem.row.label
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            TextField {
                objectName: "contactFormField_" + fieldItem.row.key
                anchors.left: label.right
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: fieldItem.row.value
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
                background: Item {}
                onTextEdited: root.viewModel.setFormValue(fieldItem.row.key, text)
            }
            KVDivider {
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 16
                color: Theme.outlineVariantLight
            }
        }
    }
}
