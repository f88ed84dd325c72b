pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The title of a declarative module screen with the current store under it. For a user of several stores
// the block is a button with a down arrow that opens the "Select Store" sheet; the sheet shows while the
// model says so.
PlainButton {
    id: root

    // A localisation key.
    required property string title
    required property SelectStoreViewModelProtocol viewModel
    property SpinnerPresenterProtocol spinnerPresenter: null
    property bool isPad: false

    objectName: "navigationTitleView"
    implicitWidth: block.implicitWidth
    implicitHeight: block.implicitHeight
    // Only a user of several stores can change it: for the others it is a title, not a button.
    enabled: root.viewModel.isMultipleStore
    focusPolicy: root.viewModel.isMultipleStore ? Qt.StrongFocus : Qt.NoFocus
    Accessible.role: root.viewModel.isMultipleStore ? Accessible.Button : Accessible.StaticText
    text: qsTranslate("Localizable", root.title) + ", " + root.viewModel.storeName
    onClicked: root.viewModel.showingSelectStorePicker = true

    Column {
        id: block

        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: "navigationTitleText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Localizable", root.title)
            font: Theme.font(Theme.head4, "bold")
            color: "white"
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4

            Text {
                objectName: "navigationTitleStoreName"
                anchors.verticalCenter: parent.verticalCenter
                text: root.viewModel.storeName
                font: Theme.font(Theme.body3, "regular")
                color: "white"
            }
            ThemeIcon {
                objectName: "navigationTitleArrow"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel.isMultipleStore
                size: 12
                source: Theme.tinted(Theme.symbol("arrowtriangle.down"), "white")
            }
        }
    }


    SheetPopup {
        id: sheet

        objectName: "selectStoreSheet"
        isPad: root.isPad
        // Made afresh each time the sheet opens, so its list is seen (and logged) anew.
        onAboutToShow: sheetContent.setSource(Qt.resolvedUrl("SelectStoreView.qml"),
                                              { viewModel: root.viewModel, spinnerPresenter: root.spinnerPresenter })
        onClosed: sheetContent.source = ""
        // Swiping the sheet away hides it and resets nothing else.
        onDismissed: {
            if (root.viewModel.showingSelectStorePicker)
                root.viewModel.showingSelectStorePicker = false
        }
    }

    Loader {
        id: sheetContent

        parent: sheet.contentItem
        anchors.fill: parent
    }

    // The sheet shows exactly while the model says so.
    function followModel() {
        if (root.viewModel.showingSelectStorePicker && !sheet.visible)
            sheet.open()
        else if (!root.viewModel.showingSelectStorePicker && sheet.visible)
            sheet.close()
    }

    Connections {
        target: root.viewModel

        function onChanged() { root.followModel() }
    }

    Component.onCompleted: followModel()
}
