pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Contacts

// The store's contact cards: a search over one run of cards in the model's order (no sections),
// pulled down to reload; the card's details beside the list on tablets and over it on phones; the form
// that creates or changes a card as a sheet.
ModuleScreen {
    id: root

    required property ContactsViewModel viewModel

    objectName: "contactsModuleScreen"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        PlainButton {
            objectName: "contactsAddButton"
            width: 40
            height: 40
            text: qsTranslate("Localizable", "Add Contact")
            onClicked: root.viewModel.beginCreate()

            Text {
                anchors.centerIn: parent
                text: "+"
                color: "white"
                font: Theme.font(Theme.head4, "regular")
            }
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: listPane

        width: root.viewModel.isPad ? Math.min(360, root.width * 0.4) : root.width
        height: root.height
        enabled: root.viewModel.isPad || !root.viewModel.detailShown

        Column {
            id: searchArea

            width: parent.width
            topPadding: 10
            visible: root.viewModel.hasContacts

            SearchBar {
                objectName: "contactsSearch"
                width: parent.width
                text: root.viewModel.searchString
                onTextEdited: text => root.viewModel.searchString = text
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }

        ListView {
            id: list

            objectName: "contactsList"
            anchors.top: searchArea.visible ? searchArea.bottom : parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.viewModel.rows
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: {
                if (list.contentY < -70)
                    root.viewModel.load(0)
            }
            delegate: KVRowButton {
                id: rowItem

                required property contactRow row

                objectName: "contactRow_" + rowItem.row.id
                width: ListView.view.width
                height: 56
                color: rowItem.row.selected ? Theme.selectedRowColor : "white"
                text: rowItem.row.subtitle.length > 0 ? rowItem.row.title + ", " + rowItem.row.subtitle : rowItem.row.title
                Accessible.selected: rowItem.row.selected
                onClicked: root.viewModel.select(rowItem.row.id)

                Rectangle {
                    id: avatar

                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    radius: 17
                    color: Theme.lightBrandColor

                    Text {
                        anchors.centerIn: parent
                        text: rowItem.row.title.length > 0 ? rowItem.row.title.charAt(0).toUpperCase() : "?"
                        color: "white"
                        font: Theme.font(Theme.body2, "semibold")
                    }
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        width: parent.width
                        text: rowItem.row.title
                        elide: Text.ElideRight
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    Text {
                        visible: text.length > 0
                        width: parent.width
                        text: rowItem.row.subtitle
                        elide: Text.ElideRight
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body4, "regular")
                    }
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 20
                    width: parent.width - 20
                    color: Theme.outlineVariantLight
                }
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        Column {
            objectName: "contactsEmpty"
            visible: !root.viewModel.hasContacts && !root.viewModel.loadRequest.busy
            width: parent.width
            padding: 8
            spacing: 6

            Text {
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "No Contacts")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "italic")
            }
            Text {
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "Pull down to refresh or Tap Add button")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body4, "regular")
            }
        }
    }

    Rectangle {
        visible: root.viewModel.isPad
        x: listPane.width
        width: 1
        height: root.height
        color: Theme.outlineVariantLight
    }

    ContactDetailView {
        viewModel: root.viewModel
        x: root.viewModel.isPad ? listPane.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.viewModel.isPad || root.viewModel.detailShown
    }

    BusyIndicator {
        objectName: "contactsBusy"
        anchors.centerIn: parent
        running: root.viewModel.loadRequest.busy || root.viewModel.writeRequest.busy
        visible: running
    }

    SheetPopup {
        isPad: root.viewModel.isPad
        closePolicy: Popup.NoAutoClose
        visible: root.viewModel.formShown

        ContactFormPage {
            anchors.fill: parent
            viewModel: root.viewModel
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
