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

    required property ToDosViewController controller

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
        visible: root.controller.isPad || !root.controller.detailOpen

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

            Button {
                objectName: "toDoFilterButton"
                width: 44
                anchors.right: addButton.left
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: root.controller.filter === 0 ? "⚲" : "⚲•"
                font: Theme.font(Theme.body1, "bold")
                onClicked: filterMenu.open()

                Menu {
                    id: filterMenu

                    Repeater {
                        model: root.controller.filterTitles
                        delegate: MenuItem {
                            required property string modelData
                            required property int index

                            objectName: "toDoFilter " + index
                            text: modelData
                            checkable: true
                            checked: root.controller.filter === index
                            onTriggered: root.controller.setFilter(index)
                        }
                    }
                }
            }

            Button {
                id: addButton

                objectName: "toDoAddButton"
                width: 44
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: "+"
                font: Theme.font(Theme.head3, "bold")
                palette.buttonText: Theme.kvBlueBrandColor
                onClicked: root.controller.openCreate()
            }
        }

        Rectangle {
            id: problem

            objectName: "toDoProblemLoading"
            anchors.top: toolbar.bottom
            width: parent.width
            height: root.controller.showsProblemLoading ? 32 : 0
            visible: height > 0
            color: Theme.redBackgroundColor

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Unable to load the latest to-dos. Pull down to refresh.")
                font: Theme.font(Theme.body3, "regular")
                color: "white"
            }
        }

        ListView {
            objectName: "toDoList"
            anchors.top: problem.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.rows
            boundsBehavior: Flickable.DragOverBounds
            delegate: ToDoRowDelegate {
                width: ListView.view.width
                controller: root.controller
            }
            onDragEnded: {
                if (contentY < -60)
                    root.controller.reload()
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    ToDoDetailPage {
        objectName: "toDoDetail"
        x: root.controller.isPad ? master.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.controller.detailOpen
        controller: root.controller
    }

    Text {
        visible: root.controller.isPad && !root.controller.detailOpen
        x: master.width + (root.width - master.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        text: qsTranslate("Localizable", "Select a to-do")
        font: Theme.font(Theme.body1, "regular")
        color: Theme.lightTextColor
    }

    SheetPopup {
        objectName: "toDoFormSheet"
        isPad: root.controller.isPad
        visible: root.controller.formOpen
        onDismissed: {
            if (root.controller.formOpen)
                root.controller.cancelForm()
        }

        ToDoFormPage {
            anchors.fill: parent
            visible: root.controller.formOpen
            controller: root.controller
        }
    }

    BusyIndicator {
        objectName: "toDoBusy"
        anchors.centerIn: parent
        running: root.controller.request.busy
        visible: running
    }

    AlertView {
        presenter: root.controller.alerts
    }
}
