pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// The employee's requests inside their front: "Edit" in the front's bar, the load-error bar, the balance
// block and the list; in edit mode the toolbar's "Delete" removes the picked requests.
ModuleScreen {
    id: root

    required property RequestsMasterListViewController controller

    objectName: "timeOffModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        TimeOffBarButton {
            objectName: "requestsEditButton"
            visible: root.controller.canEdit
            enabled: !root.controller.empty
            text: root.controller.editing ? qsTranslate("Localizable", "Done") : qsTranslate("Localizable", "Edit")
            onTapped: root.controller.setEditing(!root.controller.editing)
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: top

        width: parent.width

        Rectangle {
            objectName: "requestsLoadErrorBar"
            width: parent.width
            height: root.controller.showsLoadError ? 40 : 0
            visible: height > 0
            color: "#CC0000"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Unable to load the latest data. Pull down to refresh.")
                font: Theme.font(Theme.body2, "regular")
                color: "white"
            }
        }

        PTOBalanceBlock {
            width: parent.width
            visible: root.controller.balanceBlockHeight > 0
            height: visible ? implicitHeight : 0
            controller: root.controller
        }

        KVDivider {
            width: parent.width
            visible: root.controller.balanceBlockHeight > 0
        }
    }

    ListView {
        id: list

        objectName: "requestsList"
        anchors.top: top.bottom
        anchors.topMargin: 12
        anchors.bottom: toolbar.top
        width: parent.width
        clip: true
        model: root.controller.requests
        boundsBehavior: Flickable.DragOverBounds
        delegate: RequestListDelegate {
            width: ListView.view.width
            controller: root.controller
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    EmptyStateView {
        objectName: "requestsEmptyState"
        anchors.top: top.bottom
        anchors.bottom: toolbar.top
        width: parent.width
        visible: root.controller.loaded && root.controller.empty
        viewType: EmptyStateViewModel.Requests
        hasButtonHandler: false
    }

    Rectangle {
        id: toolbar

        anchors.bottom: parent.bottom
        width: parent.width
        height: root.controller.editing ? 50 : 0
        visible: height > 0
        color: "white"

        KVDivider {
            width: parent.width
        }

        Item {
            objectName: "requestsDeleteButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: deleteLabel.implicitWidth + 24
            height: 40
            enabled: root.controller.selectedCount > 0
            Accessible.role: Accessible.Button
            Accessible.name: deleteLabel.text
            Accessible.onPressAction: root.controller.deleteSelected()

            Text {
                id: deleteLabel

                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Delete")
                font: Theme.font(Theme.body1, "medium")
                color: parent.enabled ? "#D0021B" : "#C7C7CC"
            }
            TapHandler {
                onTapped: root.controller.deleteSelected()
            }
        }
    }

    // Touches wait while a load or a deletion runs, as the spinner says.
    Rectangle {
        objectName: "requestsLoadingCover"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.controller.loadRequest.busy || root.controller.writeRequest.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }
}
