pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The store chooser: the user's stores by name, a search field for long lists, the current store marked.
Item {
    id: root

    required property StoreSelectViewController controller
    property bool isPad: false
    // The size its presenter gives it on a tablet; the window's sheet takes it.
    property size sheetSize

    objectName: "storeSelectPage"
    ViewLifecycle.controller: root.controller

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    LoginSheetBar {
        id: bar

        width: parent.width
        // The store-console hand-off holds the bar until it has answered.
        enabled: !root.controller.busy
        title: qsTr("Select Store")
        leftTitle: root.controller.hideCancelButton ? "" : qsTr("Cancel")
        leftName: "storeSelectCancelButton"
        rightTitle: qsTr("Done")
        rightName: "storeSelectDoneButton"
        onLeftClicked: root.controller.cancelButtonPressed()
        onRightClicked: root.controller.doneButtonPressed()
    }
    Rectangle {
        id: searchBox

        anchors.top: bar.bottom
        width: parent.width
        height: root.controller.searchVisible ? 52 : 0
        visible: root.controller.searchVisible
        color: "#F2F3F5"

        LoginTextField {
            id: search

            objectName: "storeSearchField"
            anchors.left: parent.left
            anchors.right: searchCancel.visible ? searchCancel.left : parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 8
            height: 36
            placeholderText: qsTr("Search")
            text: root.controller.searchText
            onTextEdited: root.controller.searchText = search.text
            // The search key only puts the keyboard away.
            onAccepted: list.forceActiveFocus()
        }
        // Shown while the user searches: clears the search, puts the keyboard away and lists every store.
        LinkButton {
            id: searchCancel

            objectName: "storeSearchCancelButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: search.activeFocus || root.controller.searchText !== ""
            text: qsTr("Cancel")
            Accessible.name: text
            onClicked: {
                list.forceActiveFocus()
                root.controller.searchCancelled()
            }
        }
    }
    ListView {
        id: list

        objectName: "selectStoreTable"
        anchors.top: searchBox.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.controller.filteredStoreNames

        Connections {
            target: root.controller
            function onScrollToRowRequested(row: int) { list.positionViewAtIndex(row, ListView.Beginning) }
        }

        delegate: KVRowButton {
            id: cell

            required property string modelData
            required property int index

            objectName: "storeCell_" + cell.index
            width: list.width
            // The name's wrapped height within the list's width less 50 points, rounded up, and 24 more.
            height: Math.ceil(label.implicitHeight) + 24
            color: "white"
            pressedColor: "#EEF1F4"
            text: cell.modelData
            Accessible.selected: cell.index === root.controller.selectedRow
            onClicked: root.controller.didSelectRow(cell.index)

            Text {
                id: label

                objectName: "storeName"
                x: 16
                width: parent.width - 50
                anchors.verticalCenter: parent.verticalCenter
                text: cell.modelData
                wrapMode: Text.WordWrap
                color: Theme.darkTextColor
                font: Theme.font(Theme.body1, "regular")
            }
            Text {
                objectName: "storeCheckmark"
                visible: cell.index === root.controller.selectedRow
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                text: "✓"
                color: Theme.brandColor
                font: Theme.font(Theme.body1, "bold")
            }
            KVSeparator {
                objectName: "storeSeparator"
                x: 16
                width: parent.width - 16
                anchors.bottom: parent.bottom
                color: "#E3E6EA"
            }
        }
    }
}
