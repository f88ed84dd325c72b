pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Contacts

// The store's contact cards: a search over one run of cards in the model's order (no sections), pulled
// down to reload, the no-connection bar while the network is down; the card's details beside the list on
// tablets and over it on phones; the form that creates or changes a card as a sheet.
ModuleScreen {
    id: root

    required property ContactsViewModel viewModel
    readonly property ContactsCoordinator coordinator: root.viewModel.coordinator
    readonly property bool detailOverList: !root.viewModel.isPad && root.coordinator !== null
        && root.coordinator.detail !== null

    objectName: "contactsModuleScreen"
    color: "white"
    ViewLifecycle.controller: root.viewModel
    // The store-aware "Contacts" title stands in the centre of the toolbar, in place of the front's.
    centreTitle: storeTitle

    NavigationTitleView {
        id: storeTitle

        anchors.centerIn: parent
        title: "Contacts"
        viewModel: root.viewModel.selectStoreViewModel
        spinnerPresenter: root.viewModel.selectStoreSpinner
        isPad: root.viewModel.isPad
    }

    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        PlainButton {
            objectName: "contactsAddButton"
            visible: root.viewModel.canCreate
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
        enabled: !root.detailOverList

        NoConnectionView {
            id: offline

            objectName: "contactsNoConnection"
            width: parent.width
            height: root.viewModel.isReachable ? 0 : implicitHeight
            visible: !root.viewModel.isReachable
        }

        Column {
            id: searchArea

            anchors.top: offline.bottom
            width: parent.width
            topPadding: 10
            visible: root.viewModel.hasContacts
            height: visible ? implicitHeight : 0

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

        // Only the rows in sight are made: a store's contacts run to hundreds.
        ListView {
            id: scroller

            objectName: "contactsList"
            anchors.top: searchArea.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            model: root.viewModel.rows
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: KVRowButton {
                id: rowItem

                required property contactRow row

                objectName: "contactRow_" + rowItem.row.id
                width: scroller.width
                height: 58
                text: rowItem.row.title
                color: rowItem.row.selected ? Theme.selectedRowColor : "white"
                onClicked: root.viewModel.select(rowItem.row.id)

                contentItem: Item {
                    Image {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 34
                        height: 34
                        sourceSize.width: 68
                        sourceSize.height: 68
                        source: Qt.resolvedUrl("../icons/contact-avatar.svg")
                    }
                    Text {
                        // Beside the avatar.
                        x: 56
                        width: parent.width - 68
                        anchors.verticalCenter: parent.verticalCenter
                        // A card's text is the server's: never read as markup.
                        textFormat: Text.PlainText
                        text: rowItem.row.title
                        elide: Text.ElideRight
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 20
                        width: parent.width - 20
                        color: Theme.outlineVariantLight
                    }
                }
            }

            // Written in the list's content, not as its header: this Qt never makes a header written inline in
            // a page of bound components.
            Column {
                objectName: "contactsEmpty"
                width: scroller.width
                visible: !root.viewModel.hasContacts
                height: visible ? implicitHeight : 0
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

            KVPullToRefresh {
                id: pull

                flickable: scroller
                lastUpdatedDate: root.viewModel.lastUpdatedDate
                onRefresh: root.viewModel.load(0)
            }

            Connections {
                target: root.viewModel

                function onLoadFinished() {
                    pull.finish()
                }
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
        viewModel: root.coordinator ? root.coordinator.detail : null
        x: root.viewModel.isPad ? listPane.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.viewModel.isPad || root.detailOverList
        // The sheet covers the details too: nothing beneath it takes a touch.
        enabled: !form.visible
    }

    SheetPopup {
        id: form

        isPad: root.viewModel.isPad
        closePolicy: Popup.NoAutoClose
        // The app's sheet shows the form when the app has one.
        visible: root.coordinator !== null && !root.coordinator.presentsForm && root.coordinator.form !== null

        ContactFormPage {
            anchors.fill: parent
            viewModel: root.coordinator ? root.coordinator.form : null
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
