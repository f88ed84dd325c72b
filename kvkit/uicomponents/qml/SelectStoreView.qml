pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The "Select Store" sheet: a search field, the model's stores with a checkmark on the selection, and
// "Cancel" and "Done" in the bar ("Done" waits while a switch runs). A failure shows as an alert over the
// sheet. The sheet never filters or sorts: typing writes the model's search text.
Rectangle {
    id: root

    required property SelectStoreViewModelProtocol viewModel
    property SpinnerPresenterProtocol spinnerPresenter: null
    readonly property SelectStoreSheetController controller: sheet

    objectName: "selectStoreView"
    color: "white"
    clip: true

    SelectStoreSheetController {
        id: sheet

        viewModel: root.viewModel
        spinnerPresenter: root.spinnerPresenter
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Select Store")
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingEnabled: !sheet.switching
        leadingName: "selectStoreCancelButton"
        trailingName: "selectStoreDoneButton"
        onLeadingTapped: sheet.cancel()
        onTrailingTapped: sheet.done()
    }

    SearchBar {
        id: search

        anchors.top: bar.bottom
        anchors.topMargin: 10
        width: parent.width
        text: root.viewModel.searchString
        onTextEdited: text => root.viewModel.searchString = text
    }

    KVDivider {
        id: divider

        anchors.top: search.bottom
        anchors.topMargin: 4
        width: parent.width
    }

    ListView {
        id: list

        objectName: "selectStoreList"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: sheet.stores
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: StoreCellView {
            required property int index

            objectName: "storeRow_" + index
            width: list.width
            onTapped: sheet.select(index)
        }

        Component.onCompleted: {
            const row = sheet.listShown()
            if (row >= 0)
                positionViewAtIndex(row, ListView.Contain)
        }
    }

    AlertView {
        presenter: sheet.alerts
    }
}
