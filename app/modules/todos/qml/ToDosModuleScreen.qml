pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.ToDos

// The to-dos inside their front: the list of the user's own (or assigned) to-dos in three sections with
// the filter and the add button; the detail of one over it (beside it on a tablet); the create form as a
// sheet.
ModuleScreen {
    id: root

    required property ToDoListViewController controller

    objectName: "toDosModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: master

        width: root.controller.isPad ? Math.min(380, root.width * 0.45) : root.width
        height: root.height
        // On a phone the detail covers the list and only the page in front takes touches.
        visible: root.controller.isPad || !root.controller.detail.isOpen

        Rectangle {
            id: toolbar

            width: parent.width
            height: 52
            color: "white"

            // The two lists; plain buttons take their press themselves, so the screen's touch guard
            // beneath never sees it.
            Row {
                id: segments

                objectName: "toDoSegments"
                visible: root.controller.offersAssignedSegment
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Repeater {
                    model: [qsTranslate("Localizable", "My To-Dos"), qsTranslate("Localizable", "Assigned to Others")]
                    delegate: Button {
                        required property string modelData
                        required property int index

                        objectName: "toDoSegment " + index
                        width: (toolbar.width - 124) / 2
                        text: modelData
                        highlighted: root.controller.segment === index
                        font: Theme.font(Theme.body3, "medium")
                        onClicked: root.controller.setSegment(index)
                    }
                }
            }

            KVButton {
                objectName: "toDoFilterButton"
                width: 44
                anchors.right: addButton.left
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: root.controller.filter === 0 ? "⚲" : "⚲•"
                Accessible.name: qsTranslate("Localizable", "Filter")
                font: Theme.font(Theme.body1, "bold")
                onClicked: filterSheet.openChooser()
            }

            KVButton {
                id: addButton

                objectName: "toDoAddButton"
                width: 44
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: "+"
                Accessible.name: qsTranslate("Localizable", "CreateToDo")
                font: Theme.font(Theme.head3, "bold")
                palette.buttonText: Theme.kvBlueBrandColor
                onClicked: root.controller.openCreate()
            }
        }

        // Data not fresh: the last successful load's date, or how to get one (a tablet shows the front's).
        LoadDataErrorBanner {
            id: problem

            objectName: "toDoProblemLoading"
            anchors.top: toolbar.bottom
            width: parent.width
            height: root.controller.isPad ? 0 : banner.height
            banner: root.controller.loadDataErrorView
        }

        ListView {
            id: list

            // The to-do whose row shows its swipe actions; 0 for none.
            property string swipedToDoId: ""

            objectName: "toDoList"
            anchors.top: problem.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.rows
            boundsBehavior: Flickable.DragOverBounds
            delegate: ToDoRowDelegate {
                id: rowDelegate

                width: ListView.view.width
                controller: root.controller
                swipedOpen: list.swipedToDoId !== "" && list.swipedToDoId === rowDelegate.row.toDoId
                onSwiped: open => list.swipedToDoId = open ? rowDelegate.row.toDoId : ""
                onStatusRequested: rowStatusSheet.openFor(rowDelegate.row.toDoId)
                onDeleteRequested: rowDeleteSheet.openFor(rowDelegate.row.toDoId, rowDelegate.row.recurring)
            }

            ScrollIndicator.vertical: ScrollIndicator {}

            KVRefreshControlView {
                flickable: list
                updatedDate: root.controller.lastUpdated
                onRefresh: root.controller.reload()
            }
        }
    }

    // The detail is made while a to-do is open.
    Repeater {
        model: root.controller.detail.isOpen ? 1 : 0

        delegate: ToDoDetailPage {
            objectName: "toDoDetail"
            x: root.controller.isPad ? master.width + 1 : 0
            width: root.width - x
            height: root.height
            controller: root.controller.detail
        }
    }

    Text {
        visible: root.controller.isPad && !root.controller.detail.isOpen
        x: master.width + (root.width - master.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        text: qsTranslate("Localizable", "Select a to-do")
        font: Theme.font(Theme.body1, "regular")
        color: Theme.lightTextColor
    }

    SheetPopup {
        objectName: "toDoFormSheet"
        isPad: root.controller.isPad
        visible: root.controller.form.isOpen
        onDismissed: {
            if (root.controller.form.isOpen)
                root.controller.form.cancel()
        }

        // Made as the form opens, afresh each time.
        Repeater {
            model: root.controller.form.isOpen ? 1 : 0

            delegate: ToDoFormPage {
                anchors.fill: parent
                controller: root.controller.form
            }
        }
    }

    // The filter chooser: a filter is marked, Done applies it, Cancel leaves the list as it was. A tap
    // beside it does not close it.
    SheetPopup {
        id: filterSheet

        property int chosen: 0

        function openChooser() {
            filterSheet.chosen = root.controller.filter
            filterSheet.open()
            root.controller.filterShown()
        }

        objectName: "toDoFilterSheet"
        isPad: root.controller.isPad
        closePolicy: Popup.CloseOnEscape
        width: root.controller.isPad ? 320 : parent.width
        height: root.controller.isPad ? 242 + 120 : parent.height

        Column {
            objectName: "toDoFilterChooser"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 8

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "Filter")
                font: Theme.font(Theme.head3, "bold")
                color: Theme.darkTextColor
            }
            Repeater {
                model: root.controller.filterTitles
                delegate: KVButton {
                    required property string modelData
                    required property int index

                    objectName: "toDoFilter " + index
                    width: parent.width
                    flat: true
                    text: (filterSheet.chosen === index ? "✓ " : "") + modelData
                    Accessible.checkable: true
                    Accessible.checked: filterSheet.chosen === index
                    onClicked: filterSheet.chosen = index
                }
            }
            Row {
                spacing: 12
                anchors.horizontalCenter: parent.horizontalCenter
                KVButton {
                    objectName: "toDoFilterCancel"
                    text: qsTranslate("Localizable", "Cancel")
                    onClicked: filterSheet.close()
                }
                KVButton {
                    objectName: "toDoFilterDone"
                    text: qsTranslate("Localizable", "Done")
                    highlighted: true
                    onClicked: {
                        filterSheet.close()
                        root.controller.setFilter(filterSheet.chosen)
                    }
                }
            }
        }
    }

    // A row's status menu, from its swipe: each state, or Cancel. Closing it closes the swipe.
    SheetPopup {
        id: rowStatusSheet

        property string toDoId: ""

        function openFor(toDoId: string) {
            rowStatusSheet.toDoId = toDoId
            rowStatusSheet.open()
            root.controller.rowStatusMenuShown()
        }

        objectName: "toDoRowStatusSheet"
        isPad: root.controller.isPad
        onDismissed: list.swipedToDoId = ""

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Repeater {
                model: [qsTranslate("Localizable", "Not Started"), qsTranslate("Localizable", "In Progress"),
                    qsTranslate("Localizable", "Complete")]
                delegate: Button {
                    required property string modelData
                    required property int index

                    objectName: "toDoRowStatus " + index
                    width: rowStatusSheet.width - 48
                    text: modelData
                    onClicked: {
                        rowStatusSheet.close()
                        root.controller.setRowStatus(rowStatusSheet.toDoId, index)
                    }
                }
            }
            KVButton {
                objectName: "toDoRowStatusCancel"
                width: parent.width
                text: qsTranslate("Localizable", "Cancel")
                onClicked: rowStatusSheet.close()
            }
        }
    }

    // A row's delete menu, from its swipe: the one to-do or, for a series, this one or all; or Cancel.
    SheetPopup {
        id: rowDeleteSheet

        property string toDoId: ""
        property bool recurring: false

        function openFor(toDoId: string, recurring: bool) {
            rowDeleteSheet.toDoId = toDoId
            rowDeleteSheet.recurring = recurring
            rowDeleteSheet.open()
            root.controller.rowDeleteMenuShown()
        }

        objectName: "toDoRowDeleteSheet"
        isPad: root.controller.isPad
        onDismissed: list.swipedToDoId = ""

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            KVButton {
                objectName: "toDoRowDeleteOne"
                width: parent.width
                text: rowDeleteSheet.recurring ? qsTranslate("Localizable", "DeleteOnlyThisToDo")
                                               : qsTranslate("Localizable", "Delete")
                onClicked: {
                    rowDeleteSheet.close()
                    root.controller.deleteRowToDo(rowDeleteSheet.toDoId, false)
                }
            }
            KVButton {
                objectName: "toDoRowDeleteAll"
                visible: rowDeleteSheet.recurring
                width: parent.width
                text: qsTranslate("Localizable", "DeleteAllToDos")
                onClicked: {
                    rowDeleteSheet.close()
                    root.controller.deleteRowToDo(rowDeleteSheet.toDoId, true)
                }
            }
            KVButton {
                objectName: "toDoRowDeleteCancel"
                width: parent.width
                text: qsTranslate("Localizable", "Cancel")
                onClicked: rowDeleteSheet.close()
            }
        }
    }

    BusyIndicator {
        objectName: "toDoBusy"
        anchors.centerIn: parent
        running: root.controller.request.busy || root.controller.detail.request.busy
        visible: running
    }

    AlertView {
        presenter: root.controller.alerts
    }
    // What the form tells after it closed (a photo that did not go with a new to-do) shows here.
    AlertView {
        presenter: root.controller.form.alerts
    }
}
