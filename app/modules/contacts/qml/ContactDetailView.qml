pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Contacts

// A card's details: its name with call, text and e-mail, then each field that holds text; an editable card
// can be changed or deleted.
Rectangle {
    id: root

    required property ContactsViewModel viewModel

    objectName: "contactDetail"
    color: "white"

    // Touches stop here instead of reaching the list beneath on a phone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 44
        color: Theme.lightGrayBackgroundColor

        TextButton {
            objectName: "contactDetailBack"
            visible: !root.viewModel.isPad
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2039 " + qsTranslate("Localizable", "Contacts")
            color: Theme.blueTextColor
            font: Theme.font(Theme.body1, "regular")
            // Read without the arrow.
            Accessible.name: qsTranslate("Localizable", "Contacts")
            onClicked: root.viewModel.closeDetail()
        }
        TextButton {
            objectName: "contactEditButton"
            visible: root.viewModel.detailEditable
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Edit")
            color: Theme.blueTextColor
            font: Theme.font(Theme.body1, "semibold")
            onClicked: root.viewModel.beginEdit()
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 40
        clip: true
        visible: root.viewModel.detailShown

        Column {
            id: content

            x: 20
            y: 20
            width: parent.width - 40
            spacing: 14

            Text {
                objectName: "contactDetailTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.viewModel.detailTitle
                wrapMode: Text.Wrap
                color: Theme.darkTextColor
                font: Theme.font(Theme.head4, "semibold")
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 28

                Repeater {
                    model: [
                        { name: "contactCall", title: qsTranslate("Localizable", "Call"), on: root.viewModel.canCall },
                        { name: "contactText", title: qsTranslate("Localizable", "Text"), on: root.viewModel.canText },
                        { name: "contactEmail", title: qsTranslate("Localizable", "Email"), on: root.viewModel.canEmail }
                    ]

                    delegate: PlainButton {
                        id: action

                        required property var modelData

                        objectName: action.modelData.name
                        enabled: action.modelData.on
                        opacity: enabled ? 1 : 0.35
                        text: action.modelData.title
                        onClicked: {
                            if (action.modelData.name === "contactCall")
                                root.viewModel.callSelected()
                            else if (action.modelData.name === "contactText")
                                root.viewModel.textSelected()
                            else
                                root.viewModel.emailSelected()
                        }

                        contentItem: Column {
                            spacing: 4

                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 44
                                height: 44
                                radius: 22
                                color: Theme.brandColor

                                Text {
                                    anchors.centerIn: parent
                                    text: action.modelData.title.charAt(0)
                                    color: "white"
                                    font: Theme.font(Theme.body1, "bold")
                                }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: action.modelData.title
                                color: Theme.blueTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                        }
                    }
                }
            }
            Repeater {
                model: root.viewModel.detailRows

                delegate: Column {
                    id: field

                    required property contactFieldRow row

                    objectName: "contactField_" + field.row.key
                    width: content.width
                    spacing: 2

                    Text {
                        text: field.row.label
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body4, "regular")
                    }
                    Text {
                        width: parent.width
                        text: field.row.value
                        wrapMode: Text.Wrap
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                    KVDivider {
                        width: parent.width
                        color: Theme.outlineVariantLight
                    }
                }
            }
            TextButton {
                objectName: "contactDeleteButton"
                visible: root.viewModel.detailEditable
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Localizable", "Delete Contact")
                color: Theme.redTextColor
                font: Theme.font(Theme.body1, "semibold")
                onClicked: root.viewModel.deleteSelected()
            }
        }
    }
}
