pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Approvals

// The approvals module inside its front: the inbox, and the chosen request's details beside it on a
// tablet (a placeholder until one is chosen) or over it on a phone; the paid editor and a deny reason
// are presented over the module.
ModuleScreen {
    id: root

    required property ApprovalsCoordinator coordinator
    required property ApprovalsMasterViewModel inbox

    readonly property bool hasDetail: String(root.coordinator.detailPage) !== ""

    objectName: "approvalsModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: moduleController
    // The store-aware "Approvals" title stands in the centre of the toolbar, in place of the front's.
    centreTitle: storeTitle

    NavigationTitleView {
        id: storeTitle

        anchors.centerIn: parent
        title: "Approvals"
        viewModel: root.inbox.selectStoreViewModel
        spinnerPresenter: root.inbox.selectStoreSpinner
        isPad: root.inbox.isPad
    }

    KVModuleViewController {
        id: moduleController

        revealFrontViewController: root.revealFrontViewController
        moduleTitle: qsTr("Approvals")
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: inboxColumn

        objectName: "approvalsInbox"
        width: root.coordinator.isPad ? Math.min(380, Math.round(root.width * 0.4)) : root.width
        height: root.height
        visible: root.coordinator.isPad || !root.hasDetail
        // Back on screen with nothing loaded yet (a failed first load or reload): try again.
        onVisibleChanged: {
            if (inboxColumn.visible) {
                root.inbox.loadIfNeeded()
                root.inbox.logPageViewed()
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "white"
        }

        ListView {
            id: list

            objectName: "approvalsList"
            anchors.fill: parent
            clip: true
            model: root.inbox.rows
            delegate: ApprovalsInboxRow {
                isPad: root.coordinator.isPad
                photos: root.inbox.photos
                onTapped: root.inbox.selectRow(index)
            }
            boundsBehavior: Flickable.DragAndOvershootBounds
            ScrollIndicator.vertical: ScrollIndicator {
                objectName: "approvalsScrollIndicator"
            }

            // The kit's pull header: its arrow, "Loading" while the inbox loads, then when it last loaded.
            KVPullToRefresh {
                id: pull

                flickable: list
                backgroundColor: "white"
                lastUpdatedDate: root.inbox.lastUpdatedDate
                onRefresh: root.inbox.loadData()
            }

            Connections {
                target: root.inbox.request

                function onBusyChanged() {
                    if (!root.inbox.request.busy)
                        pull.finish()
                }
            }
        }

        EmptyStateView {
            objectName: "approvalsEmptyState"
            anchors.fill: parent
            visible: root.inbox.showsEmptyState
            viewType: 1
        }
    }

    Rectangle {
        visible: root.coordinator.isPad
        x: inboxColumn.width
        width: 1
        height: root.height
        color: Theme.outlineVariantLight
    }

    Item {
        id: detailColumn

        x: root.coordinator.isPad ? inboxColumn.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.coordinator.isPad || root.hasDetail

        EmptyContentPlaceholderView {
            objectName: "approvalsEmptyDetails"
            anchors.centerIn: parent
            width: parent.width
            visible: !root.hasDetail
            text: qsTr("Select an item from the left panel to view here")
        }

        Loader {
            id: detail

            objectName: "approvalsDetail"
            anchors.fill: parent

            function reload() {
                if (String(root.coordinator.detailPage) === "")
                    detail.source = ""
                else
                    detail.setSource(root.coordinator.detailPage, root.coordinator.detailProperties)
            }

            Component.onCompleted: reload()
        }
    }

    Rectangle {
        anchors.fill: parent
        z: 4
        visible: presented.status === Loader.Ready
        color: "black"
        opacity: root.coordinator.isPad ? 0.4 : 0

        MouseArea {
            anchors.fill: parent
        }
    }

    Loader {
        id: presented

        objectName: "approvalsModal"
        z: 5
        anchors.centerIn: parent
        width: root.coordinator.isPad ? Math.min(560, root.width - 80) : root.width
        height: root.coordinator.isPad ? Math.min(640, root.height - 60) : root.height
        visible: status === Loader.Ready

        function reload() {
            if (String(root.coordinator.presentedPage) === "")
                presented.source = ""
            else
                presented.setSource(root.coordinator.presentedPage, root.coordinator.presentedProperties)
        }

        Component.onCompleted: reload()
    }

    Connections {
        target: root.coordinator

        function onDetailChanged() { detail.reload() }
        function onPresentedChanged() { presented.reload() }
    }

    Component.onCompleted: {
        root.inbox.loadIfNeeded()
        root.inbox.logPageViewed()
    }
}
