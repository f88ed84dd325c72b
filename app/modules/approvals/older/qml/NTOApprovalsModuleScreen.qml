pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Approvals
import Kelvaro.OlderApprovals

// The older approvals module inside its front: the inbox in up to five sections and, on a tablet, the
// detail container beside it holding the three panes (one shown at a time); on a phone a chosen row's
// pane covers the list. The paid editor and a deny reason are presented over the module.
ModuleScreen {
    id: root

    required property NTOApprovalsMasterListViewModel inbox

    readonly property bool isPad: root.inbox.isPad
    readonly property bool hasDetail: root.inbox.detailKind !== NTOApprovalsMasterListViewModel.NoDetail
    // Who the reason being typed is for: "timeOff", "trade", "pickup" or "vxq".
    property string reasonFor: ""
    property int reasonPickup: -1

    function askReason(target: string, pickup: int) {
        root.reasonPickup = pickup
        root.reasonFor = target
    }

    objectName: "olderApprovalsModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: moduleController

    KVModuleViewController {
        id: moduleController

        revealFrontViewController: root.revealFrontViewController
        moduleTitle: qsTr("Approvals")
        onBecameActive: root.inbox.appBecameActive()
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: inboxColumn

        objectName: "olderApprovalsInbox"
        width: root.isPad ? Math.min(380, Math.round(root.width * 0.4)) : root.width
        height: root.height
        visible: root.isPad || !root.hasDetail

        Rectangle {
            anchors.fill: parent
            color: "white"
        }

        // Data not fresh: the module's banner with the last good load's date (a tablet shows the front's).
        LoadDataErrorBanner {
            id: loadErrorBanner

            objectName: "olderApprovalsLoadErrorBanner"
            width: parent.width
            height: root.isPad ? 0 : banner.height
            banner: root.inbox.loadDataErrorView
        }

        ListView {
            id: list

            objectName: "olderApprovalsList"
            anchors.top: loadErrorBanner.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.inbox.rows
            delegate: NTOApprovalsRowDelegate {
                isPad: root.isPad
                onTapped: root.inbox.selectRow(index)
            }
            boundsBehavior: Flickable.DragAndOvershootBounds

            KVPullToRefresh {
                id: pull

                flickable: list
                lastUpdatedDate: root.inbox.lastUpdatedDate
                onRefresh: root.inbox.refresh()
            }

            Connections {
                target: root.inbox

                function onRowBroughtIntoView(index: int, toTop: bool) {
                    list.positionViewAtIndex(index, toTop ? ListView.Beginning : ListView.Contain)
                }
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
            objectName: "olderApprovalsEmptyState"
            anchors.fill: parent
            visible: root.inbox.showsEmptyState
            viewType: 1
        }

        BusyIndicator {
            objectName: "olderApprovalsSpinner"
            anchors.centerIn: parent
            running: root.inbox.request.busy
            visible: running
        }
    }

    Rectangle {
        visible: root.isPad
        x: inboxColumn.width
        width: 1
        height: root.height
        color: Theme.outlineVariantLight
    }

    // The detail container: all three panes live as long as it does; the chosen one fades in over a tenth of
    // a second as the others fade out, each keeping what it last showed. Only the chosen one takes touches.
    Item {
        id: container

        objectName: "olderApprovalsDetailContainer"
        x: root.isPad ? inboxColumn.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.isPad || root.hasDetail

        EmptyContentPlaceholderView {
            anchors.centerIn: parent
            width: parent.width
            visible: !root.hasDetail
            text: qsTr("Select an item from the left panel to view here")
        }

        NTOApprovalsTimeOffPane {
            readonly property bool chosen: root.inbox.detailKind === NTOApprovalsMasterListViewModel.TimeOffDetail

            anchors.fill: parent
            opacity: chosen ? 1 : 0
            visible: opacity > 0
            enabled: chosen
            Behavior on opacity {
                NumberAnimation {
                    duration: 100
                }
            }
            pane: root.inbox.timeOffPane
            busy: root.inbox.request.busy
            showsBack: !root.isPad
            onBack: root.inbox.closeDetail()
            onDenyTapped: root.askReason("timeOff", -1)
        }
        ApprovalsTradePane {
            readonly property bool chosen: root.inbox.detailKind === NTOApprovalsMasterListViewModel.TradeDetail

            anchors.fill: parent
            opacity: chosen ? 1 : 0
            visible: opacity > 0
            enabled: chosen
            Behavior on opacity {
                NumberAnimation {
                    duration: 100
                }
            }
            pane: root.inbox.tradePane
            busy: root.inbox.request.busy
            showsBack: !root.isPad
            onBack: root.inbox.closeDetail()
            onDenyTapped: pickup => root.askReason(pickup >= 0 ? "pickup" : "trade", pickup)
        }
        NTOApprovalsVXQPane {
            readonly property bool chosen: root.inbox.detailKind === NTOApprovalsMasterListViewModel.VXQDetail

            anchors.fill: parent
            opacity: chosen ? 1 : 0
            visible: opacity > 0
            enabled: chosen
            Behavior on opacity {
                NumberAnimation {
                    duration: 100
                }
            }
            pane: root.inbox.vxqPane
            showsBack: !root.isPad
            onBack: root.inbox.closeDetail()
            onDenyTapped: root.askReason("vxq", -1)
        }
    }

    // Under the editor or a reason nothing of the module takes a touch or a wheel; a tablet dims it, the
    // sheet standing over it.
    BusyCover {
        objectName: "olderApprovalsSheetBackdrop"
        z: 4
        shown: editorLoader.status === Loader.Ready || reasonLoader.status === Loader.Ready
        veiled: root.isPad
        veilColor: Qt.rgba(0, 0, 0, 0.4)
    }

    Loader {
        id: editorLoader

        objectName: "olderApprovalsEditorHost"
        z: 5
        anchors.centerIn: parent
        width: root.isPad ? Math.min(560, root.width - 80) : root.width
        height: root.isPad ? Math.min(680, root.height - 60) : root.height
        visible: status === Loader.Ready

        function reload() {
            if (root.inbox.editor === null)
                editorLoader.source = ""
            else
                editorLoader.setSource(Qt.resolvedUrl("NTOApprovalsEditPTOPage.qml"), {editor: root.inbox.editor})
        }
    }
    Connections {
        target: editorLoader.item
        ignoreUnknownSignals: true

        function onReasonTapped() { root.askReason("editor", -1) }
    }
    Connections {
        target: root.inbox

        function onEditorChanged() { editorLoader.reload() }
    }

    Loader {
        id: reasonLoader

        z: 6
        anchors.centerIn: parent
        width: root.isPad ? Math.min(560, root.width - 80) : root.width
        height: root.isPad ? Math.min(400, root.height - 60) : root.height
        visible: status === Loader.Ready
    }
    Connections {
        target: reasonLoader.item
        ignoreUnknownSignals: true

        function onCancelled() { root.reasonFor = "" }
        function onDone(text: string) {
            const target = root.reasonFor
            root.reasonFor = ""
            if (target === "timeOff")
                root.inbox.timeOffPane.deny(text)
            else if (target === "pickup")
                root.inbox.tradePane.denyPickup(root.reasonPickup, text)
            else if (target === "trade")
                root.inbox.tradePane.deny(text)
            else if (target === "vxq")
                root.inbox.vxqPane.deny(text)
            else if (target === "editor" && root.inbox.editor !== null)
                root.inbox.editor.setReasonText(text)
        }
    }
    onReasonForChanged: {
        if (root.reasonFor === "")
            reasonLoader.source = ""
        else if (root.reasonFor === "editor")
            // The approval's reason goes on from what it reads; the editor itself shortens a longer one and
            // says so.
            reasonLoader.setSource(Qt.resolvedUrl("NTOApprovalsReasonView.qml"),
                                   {limit: 0, initialText: root.inbox.editor !== null ? root.inbox.editor.reason : ""})
        else
            reasonLoader.setSource(Qt.resolvedUrl("NTOApprovalsReasonView.qml"),
                                   {limit: root.reasonFor === "timeOff" ? 128 : 256})
    }

    // The inbox follows the screen's life beside the module's controller: loaded, it records the visit and
    // makes its first load.
    Item {
        ViewLifecycle.controller: root.inbox
    }

    // The front holds a deep link into the inbox until the inbox has served it.
    Binding {
        target: root.inbox
        property: "revealFront"
        value: root.revealFrontViewController
    }
}
