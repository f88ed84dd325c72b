pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Contacts

// A card's details: the company, title and representative beside the avatar, then each field the card holds
// with call, text and e-mail beside its numbers and address; the trash and "Edit" in the bar for who may
// change the card. Without a card only the title shows.
Rectangle {
    id: root

    /** None on a phone while the list shows. */
    required property ContactDetailsViewModel viewModel
    readonly property bool hasContact: root.viewModel !== null && root.viewModel.hasContact
    readonly property bool editAllowed: root.viewModel !== null && root.viewModel.isEditAllowed

    objectName: "contactDetail"
    color: "white"

    // A header line: its label in the light colour, the card's text straight after it.
    component LabelledLine: Row {
        id: line

        required property string label
        required property string value

        Text {
            id: lineLabel

            text: line.label
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "regular")
        }
        Text {
            objectName: line.objectName + "Value"
            width: line.width - lineLabel.width
            textFormat: Text.PlainText
            text: line.value
            wrapMode: Text.Wrap
            color: Theme.darkTextColor
            font: Theme.font(Theme.body3, "regular")
        }
    }

    // Touches stop here instead of reaching the list beneath on a phone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: Theme.brandColor

        BarButton {
            objectName: "contactDetailBack"
            visible: root.viewModel !== null && !root.viewModel.isPad
            height: parent.height
            text: "\u2039 " + qsTranslate("Localizable", "Contacts")
            emphasized: false
            Accessible.name: qsTranslate("Localizable", "Contacts")
            onClicked: root.viewModel.back()
        }
        Text {
            objectName: "contactDetailTitle"
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Contact")
            color: "white"
            font: Theme.font(Theme.head4, "semibold")
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 4
            height: parent.height
            visible: root.editAllowed

            ImageButton {
                objectName: "contactDeleteButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                text: qsTranslate("Localizable", "Delete")
                contentItem: ThemeIcon {
                    source: Qt.resolvedUrl("../icons/trash.svg")
                    size: 24
                }
                onClicked: root.viewModel.askDelete()
            }
            BarButton {
                objectName: "contactEditButton"
                height: parent.height
                text: qsTranslate("Localizable", "Edit")
                onClicked: root.viewModel.edit()
            }
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 20
        clip: true
        visible: root.hasContact

        Column {
            id: content

            width: parent.width

            // The header: the avatar, then the company, the title and the representative that the card holds.
            Item {
                objectName: "contactHeader"
                width: content.width
                height: Math.max(68, headerTexts.implicitHeight) + 24

                Image {
                    id: headerAvatar

                    x: 12
                    y: 12
                    width: 68
                    height: 68
                    sourceSize.width: 136
                    sourceSize.height: 136
                    source: Qt.resolvedUrl("../icons/contact-avatar.svg")
                }
                Column {
                    id: headerTexts

                    anchors.left: headerAvatar.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: headerAvatar.verticalCenter
                    spacing: 4

                    Text {
                        objectName: "contactHeaderCompany"
                        visible: root.viewModel !== null && root.viewModel.hasCompany
                        width: parent.width
                        textFormat: Text.PlainText
                        text: root.viewModel ? root.viewModel.company : ""
                        wrapMode: Text.Wrap
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    LabelledLine {
                        objectName: "contactHeaderDeptTitle"
                        visible: root.viewModel !== null && root.viewModel.hasDeptTitle
                        width: parent.width
                        label: qsTranslate("Localizable", "Dept/Title: ")
                        value: root.viewModel ? root.viewModel.deptTitle : ""
                    }
                    LabelledLine {
                        objectName: "contactHeaderRepresentative"
                        visible: root.viewModel !== null && root.viewModel.hasRepresentative
                        width: parent.width
                        label: qsTranslate("Localizable", "Representative: ")
                        value: root.viewModel ? root.viewModel.representative : ""
                    }
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    color: Theme.outlineVariantLight
                }
            }

            Repeater {
                model: root.viewModel ? root.viewModel.rows : null

                delegate: Item {
                    id: field

                    required property contactDetailRow row

                    objectName: "contactField_" + field.row.key
                    width: content.width
                    height: Math.max(44, fieldTexts.implicitHeight + 20)

                    Column {
                        id: fieldTexts

                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: actions.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            text: field.row.title
                            color: Theme.blueTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                        Text {
                            objectName: "contactFieldValue_" + field.row.key
                            width: parent.width
                            textFormat: Text.PlainText
                            text: field.row.value
                            wrapMode: Text.Wrap
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                    }
                    Row {
                        id: actions

                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 20

                        ImageButton {
                            objectName: "contactText_" + field.row.key
                            visible: field.row.textable
                            width: 28
                            height: 28
                            text: qsTranslate("Localizable", "Text")
                            contentItem: ThemeIcon {
                                source: Qt.resolvedUrl("../icons/sms-template.svg")
                                size: 24
                            }
                            onClicked: root.viewModel.sendSms(field.row.value)
                        }
                        ImageButton {
                            objectName: "contactCall_" + field.row.key
                            visible: field.row.callable
                            width: 28
                            height: 28
                            text: qsTranslate("Localizable", "Call")
                            contentItem: ThemeIcon {
                                source: Qt.resolvedUrl("../icons/phone-template.svg")
                                size: 24
                            }
                            onClicked: root.viewModel.call(field.row.value)
                        }
                        ImageButton {
                            objectName: "contactEmail_" + field.row.key
                            visible: field.row.mailable
                            width: 28
                            height: 28
                            text: qsTranslate("Localizable", "Email")
                            contentItem: ThemeIcon {
                                source: Qt.resolvedUrl("../icons/message-template.svg")
                                size: 24
                            }
                            onClicked: root.viewModel.sendMail(field.row.value)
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
        }
    }

    AlertView {
        presenter: root.viewModel ? root.viewModel.alerts : null
    }
}
