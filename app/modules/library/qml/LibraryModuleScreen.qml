pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Library

// The store's documents by category under a search field, pulled down to reload; a tap downloads a document
// and shows it over the list.
ModuleScreen {
    id: root

    required property LibraryViewModel viewModel

    objectName: "libraryModuleScreen"
    color: "white"
    ViewLifecycle.controller: root.viewModel
    // The store-aware "Library" title stands in the centre of the toolbar, in place of the front's.
    centreTitle: storeTitle

    NavigationTitleView {
        id: storeTitle

        anchors.centerIn: parent
        title: "Library"
        viewModel: root.viewModel.selectStoreViewModel
        spinnerPresenter: root.viewModel.selectStoreSpinner
        isPad: root.revealFrontViewController.isPad
    }

    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    NoConnectionView {
        id: offline

        width: parent.width
        height: root.viewModel.isReachable ? 0 : implicitHeight
        visible: !root.viewModel.isReachable
    }

    Column {
        id: searchArea

        anchors.top: offline.bottom
        width: parent.width
        enabled: !root.viewModel.preview.previewShown
        visible: root.viewModel.hasDocuments
        height: visible ? implicitHeight : 0
        topPadding: 10

        SearchBar {
            objectName: "librarySearch"
            width: parent.width
            text: root.viewModel.searchString
            onTextEdited: text => root.viewModel.searchString = text
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    // A store's library runs to a thousand documents: only the rows in sight are made.
    ListView {
        id: scroller

        objectName: "libraryList"
        // Nothing under the preview takes a touch.
        enabled: !root.viewModel.preview.previewShown
        anchors.top: searchArea.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: root.viewModel.rows

        delegate: LibraryRowView {
            width: scroller.width
            onTapped: id => root.viewModel.select(id)
        }

        // Written in the list's content, not as its header: this Qt never makes a header written inline in
        // a page of bound components.
        Column {
            width: scroller.width
            visible: !root.viewModel.hasDocuments
            height: visible ? implicitHeight : 0
            padding: 8
            spacing: 6

            Text {
                objectName: "libraryEmpty"
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "No files in the library.")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "italic")
            }
            Text {
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "Pull down to refresh.")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body4, "regular")
            }
        }

        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}

        KVPullToRefresh {
            id: pull

            flickable: scroller
            lastUpdatedDate: root.viewModel.lastUpdatedDate
            onRefresh: root.viewModel.refresh()
        }

        Connections {
            target: root.viewModel

            function onBusyChanged() {
                if (!root.viewModel.busy)
                    pull.finish()
            }
        }
    }

    LibraryPreviewView {
        anchors.fill: parent
        controller: root.viewModel.preview
        visible: root.viewModel.preview.previewShown
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
