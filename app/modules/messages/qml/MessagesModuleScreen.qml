pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Messages

// The message centre inside its front: the folder tabs and the search over the folder's messages, pulled
// down to reload and paged at its end; the message beside the list on tablets and over it on phones; edit
// mode's Select All and Delete; the compose screen, its recipient chooser and the terms of use as sheets.
ModuleScreen {
    id: root

    required property MessagingMasterFolderViewController controller

    objectName: "messagesModuleScreen"
    color: "white"
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        MessagesBarButton {
            objectName: "messagesEditButton"
            visible: root.controller.canDelete
            // An empty folder has nothing to edit; nor has a search being typed, which works on the folder.
            enabled: (!root.controller.isEmpty || root.controller.editing) && !search.isEditing
            title: root.controller.editing ? qsTranslate("Localizable", "Done") : qsTranslate("Localizable", "Edit")
            onTapped: {
                // Editing cancels a search, as the controller does.
                if (!root.controller.editing) {
                    searchDelay.stop()
                    search.text = ""
                }
                root.controller.setEditing(!root.controller.editing)
            }
        },
        MessagesBarButton {
            objectName: "messagesComposeButton"
            visible: root.controller.canCompose && !root.controller.editing
            title: qsTranslate("Localizable", "Compose")
            onTapped: root.controller.composeNew()
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: listPane

        width: root.controller.isPad ? Math.min(380, root.width * 0.42) : root.width
        height: root.height
        enabled: root.controller.isPad || !root.controller.detailShown

        Column {
            id: top

            width: parent.width
            topPadding: 10
            spacing: 8

            // Data not fresh: the module's banner with the last update's date (a tablet shows the front's).
            LoadDataErrorBanner {
                objectName: "messagesLoadError"
                width: parent.width
                height: root.controller.isPad ? 0 : banner.height
                banner: root.controller.loadDataErrorView
            }
            SegmentedControlView {
                id: folders

                objectName: "messagesFolders"
                x: 12
                width: parent.width - 24
                items: [
                    SegmentedControlItem {
                        asociatedId: MessagingMasterFolderViewController.Inbox
                        title: qsTranslate("Localizable", "Inbox")
                    },
                    SegmentedControlItem {
                        asociatedId: MessagingMasterFolderViewController.Sent
                        title: qsTranslate("Localizable", "Sent")
                    },
                    SegmentedControlItem {
                        asociatedId: MessagingMasterFolderViewController.Trash
                        title: qsTranslate("Localizable", "Trash")
                    }
                ]
                onItemTapped: value => {
                    if (value !== root.controller.folder) {
                        search.text = ""
                        root.controller.chooseFolder(value)
                    }
                }

                // A tap sets the control's own value; a folder the controller switches to (a link) is
                // shown again through this binding.
                Binding {
                    target: folders
                    property: "selectedItem"
                    value: root.controller.folder
                }
            }
            SearchBar {
                id: search

                objectName: "messagesSearch"
                width: parent.width
                // Return searches at once and leaves the field, as the keyboard's Search key does.
                returnEndsEditing: true
                onTextEdited: text => {
                    search.text = text
                    searchDelay.restart()
                }
                // Searching works on the folder, not on the rows chosen: edit mode ends.
                onEditingChanged: editing => {
                    if (editing && root.controller.editing)
                        root.controller.setEditing(false)
                    if (!editing && searchDelay.running) {
                        searchDelay.stop()
                        root.controller.search(search.text)
                    }
                }
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }

        // The server searches the folder once the typing pauses.
        Timer {
            id: searchDelay

            interval: 450
            onTriggered: root.controller.search(search.text)
        }
        Connections {
            target: root.controller

            function onSearchCleared() {
                searchDelay.stop()
                search.text = ""
            }
        }

        // Pulled as the shell's older table lists are: a reload once the finger lifts 60 points down.
        KVRefreshScrollView {
            id: scroller

            objectName: "messagesList"
            anchors.top: top.bottom
            anchors.bottom: editBar.top
            width: parent.width
            updatedDate: root.controller.lastUpdated
            onRefresh: root.controller.refresh()

            // A linked message's row comes to the top of the list, as far as the list reaches.
            Connections {
                target: root.controller

                function onLinkedRowOpened(index) {
                    rowsColumn.forceLayout()
                    const row = rowsRepeater.itemAt(index)
                    if (row)
                        scroller.contentY = Math.max(0, Math.min(row.y, scroller.contentHeight - scroller.height))
                }
            }

            Column {
                id: rowsColumn

                width: scroller.width

                Repeater {
                    id: rowsRepeater

                    model: root.controller.rows

                    delegate: MessageRowView {
                        width: scroller.width
                        editing: root.controller.editing
                        swipeDeletes: root.controller.canDelete
                        photos: root.controller.photos
                        onTapped: index => root.controller.openMessage(index)
                        onDeleteTapped: index => root.controller.deleteMessage(index)
                    }
                }

                KVRowButton {
                    objectName: "messagesMoreRow"
                    visible: root.controller.moreToLoad
                    width: scroller.width
                    height: visible ? 52 : 0
                    text: qsTranslate("Localizable", "Load More Messages")
                    onClicked: root.controller.loadMore()

                    Text {
                        anchors.centerIn: parent
                        visible: !root.controller.loadRequest.busy
                        text: qsTranslate("Localizable", "Load More Messages")
                        color: Theme.blueTextColor
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        height: 32
                        running: root.controller.loadRequest.busy
                        visible: running
                    }
                }

                // An empty folder fills the list with the kit's messaging empty state, whose button writes a
                // message; a search that finds nothing says so instead.
                Item {
                    objectName: "messagesEmpty"
                    visible: root.controller.showsEmptyState
                    width: scroller.width
                    height: visible ? scroller.height : 0

                    Text {
                        objectName: "messagesNoMatch"
                        visible: root.controller.searchTerm.length > 0
                        y: 60
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTranslate("Localizable", "No messages match your search.")
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body1, "semibold")
                    }
                    EmptyStateView {
                        objectName: "messagesEmptyState"
                        visible: root.controller.searchTerm.length === 0
                        anchors.centerIn: parent
                        width: parent.width
                        viewType: EmptyStateViewModel.Messages
                        hasButtonHandler: root.controller.canCompose
                        onButtonTapped: root.controller.composeNew()
                    }
                }
            }
        }

        Rectangle {
            id: editBar

            anchors.bottom: parent.bottom
            width: parent.width
            height: root.controller.editing ? 52 : 0
            visible: height > 0
            color: Theme.lightGrayBackgroundColor

            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
            MessagesActionButton {
                objectName: "messagesSelectAll"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                title: qsTranslate("Localizable", "SelectAll")
                onTapped: root.controller.chooseAll()
            }
            MessagesActionButton {
                objectName: "messagesDeleteChosen"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                title: qsTranslate("Localizable", "Delete")
                tint: Theme.redTextColor
                enabled: root.controller.chosenCount > 0 && !root.controller.writeRequest.busy
                onTapped: root.controller.deleteChosen()
            }
        }
    }

    Rectangle {
        visible: root.controller.isPad
        x: listPane.width
        width: 1
        height: root.height
        color: Theme.outlineVariantLight
    }

    MessageDetailView {
        controller: root.controller.messageDetail
        x: root.controller.isPad ? listPane.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.controller.isPad || root.controller.detailShown

        // A tablet's rightward swipe over the message slides the front right to the menu.
        takesSwipes: root.controller.isPad
        onSwipedRight: root.controller.detailSwipedRight()
    }

    // The compose screen and its chooser are made afresh for each draft, with the draft's own model.
    SheetPopup {
        id: composeSheet

        isPad: root.controller.isPad
        // A draft is closed only by its own Cancel or a send.
        closePolicy: Popup.NoAutoClose
        visible: root.controller.compose !== null

        Loader {
            id: composeLoader

            anchors.fill: parent
        }
        Connections {
            target: root.controller

            function onComposeChanged() {
                if (root.controller.compose !== null)
                    composeLoader.setSource(Qt.resolvedUrl("MessageComposePage.qml"), { compose: root.controller.compose })
                else
                    composeLoader.source = ""
            }
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        closePolicy: Popup.NoAutoClose
        visible: root.controller.compose !== null && root.controller.compose.chooserShown

        Loader {
            id: chooserLoader

            anchors.fill: parent
        }
        Connections {
            target: root.controller.compose

            function onChooserChanged() {
                const compose = root.controller.compose
                if (compose !== null && compose.chooserShown) {
                    if (chooserLoader.status === Loader.Null)
                        chooserLoader.setSource(Qt.resolvedUrl("MessageRecipientsPage.qml"),
                                                { controller: compose.recipientsChooser })
                } else {
                    chooserLoader.source = ""
                }
            }
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        closePolicy: Popup.NoAutoClose
        visible: root.controller.termsShown

        MessagingTermsPage {
            anchors.fill: parent
            onAccepted: root.controller.acceptTerms()
            onDeclined: root.controller.declineTerms()
        }
    }

    AlertView {
        presenter: root.controller.alerts
    }
}
