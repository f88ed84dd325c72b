pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Contacts

// Creating or changing a card: the avatar, then one labelled text per field, each cut to 100 characters;
// Done stays grey until the card may be saved.
Rectangle {
    id: root

    /** None while no form is open. */
    required property BaseContactCreateEditViewModel viewModel

    objectName: "contactForm"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel ? root.viewModel.title : ""
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingEnabled: root.viewModel !== null && root.viewModel.canSave
        trailingDisabledColor: "gray"
        leadingName: "contactFormCancel"
        trailingName: "contactFormDone"
        onLeadingTapped: root.viewModel.cancel()
        onTrailingTapped: root.viewModel.save()
    }

    // The avatar above the rows, scrolling with them.
    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        Image {
            objectName: "contactFormAvatar"
            x: 12
            y: 12 - fields.contentY - fields.topMargin
            width: 68
            height: 68
            sourceSize.width: 136
            sourceSize.height: 136
            source: Qt.resolvedUrl("../icons/contact-avatar.svg")
        }
    }

    ListView {
        id: fields

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        topMargin: 92
        model: root.viewModel ? root.viewModel.rows : null
        delegate: Item {
            id: fieldItem

            required property contactFormRow row

            width: ListView.view.width
            height: 56

            Column {
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    text: fieldItem.row.title
                    color: Theme.blueTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                TextField {
                    objectName: "contactFormField_" + fieldItem.row.key
                    width: parent.width
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 2
                    bottomPadding: 2
                    text: fieldItem.row.value
                    maximumLength: 100
                    placeholderText: qsTranslate("Localizable", "None Listed")
                    placeholderTextColor: Theme.disabledTextColor
                    inputMethodHints: fieldItem.row.keyboard === 1 ? Qt.ImhDialableCharactersOnly
                                      : fieldItem.row.keyboard === 2 ? Qt.ImhPreferNumbers : Qt.ImhNone
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.darkTextColor
                    background: Item {}
                    Accessible.name: fieldItem.row.title
                    onTextEdited: root.viewModel.setValue(fieldItem.row.key, text)
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                x: 12
                width: parent.width - 12
                color: Theme.outlineVariantLight
            }
        }
    }

    AlertView {
        presenter: root.viewModel ? root.viewModel.alerts : null
    }
}
