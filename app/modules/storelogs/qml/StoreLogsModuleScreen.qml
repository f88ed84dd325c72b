pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.StoreLogs

// The store logs inside their front: the tabs the permissions allow with their unread badges, the search
// over the selected journal, the day list of 14 days, and the entry detail with its replies (beside the
// list on a tablet, over it on a phone) with the reply editor over it.
ModuleScreen {
    id: root

    required property StoreLogsViewController controller

    readonly property bool detailBeside: root.controller.isPad

    objectName: "storeLogsModuleScreen"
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

        width: root.detailBeside ? Math.round(parent.width * 0.42) : parent.width
        height: parent.height
        visible: root.detailBeside || !root.controller.detailOpen

        // ---- tabs
        Rectangle {
            id: tabBar

            width: parent.width
            height: 52
            color: "white"

            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.availableTab === 2
                spacing: 0

                StoreLogTabButton {
                    objectName: "storeLogsTabDailyLogs"
                    title: root.controller.dailyLogsTitle
                    badge: root.controller.dailyLogsBadge
                    selected: root.controller.selectedTab === 0
                    width: Math.min(200, (tabBar.width - 72) / 2)
                    onTapped: root.controller.selectTab(0)
                }
                StoreLogTabButton {
                    objectName: "storeLogsTabStaffJournal"
                    title: root.controller.staffJournalTitle
                    badge: root.controller.staffJournalBadge
                    selected: root.controller.selectedTab === 1
                    width: Math.min(200, (tabBar.width - 72) / 2)
                    onTapped: root.controller.selectTab(1)
                }
            }
            Text {
                objectName: "storeLogsComposeButton"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "+"
                font: Theme.font(Theme.head3, "bold")
                color: Theme.kvBlueBrandColor
                Accessible.role: Accessible.Button
                Accessible.name: qsTranslate("Localizable", "Create Entry")

                TapHandler {
                    onTapped: root.controller.compose()
                }
            }
            StoreLogTabButton {
                objectName: "storeLogsSingleTab"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.availableTab !== 2
                width: Math.min(260, tabBar.width - 72)
                title: root.controller.availableTab === 1 ? root.controller.staffJournalTitle
                    : root.controller.dailyLogsTitle
                badge: root.controller.availableTab === 1 ? root.controller.staffJournalBadge
                    : root.controller.dailyLogsBadge
                selected: true
            }
        }

        // ---- search
        Rectangle {
            id: searchBar

            anchors.top: tabBar.bottom
            width: parent.width
            height: 48
            color: Theme.lightGrayBackgroundColor

            TextField {
                id: searchField

                objectName: "storeLogsSearchField"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - searchAction.width - 8
                placeholderText: qsTranslate("Localizable", "Search")
                font: Theme.font(Theme.body2, "regular")
                onAccepted: root.controller.search(searchField.text)
            }
            Button {
                id: searchAction

                objectName: root.controller.searchMode ? "storeLogsSearchCancel" : "storeLogsSearchButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller.searchMode ? qsTranslate("Localizable", "Cancel")
                    : qsTranslate("Localizable", "Search")
                font: Theme.font(Theme.body2, "medium")
                onClicked: {
                    if (root.controller.searchMode) {
                        searchField.text = ""
                        root.controller.cancelSearch()
                    } else {
                        root.controller.search(searchField.text)
                    }
                }
            }
        }

        Rectangle {
            id: statusBar

            anchors.top: searchBar.bottom
            width: parent.width
            height: root.controller.searchMode || root.controller.showsLoadError ? 30 : 0
            visible: height > 0
            color: root.controller.showsLoadError && !root.controller.searchMode ? "#CC0000" : "white"

            Text {
                objectName: root.controller.searchMode ? "storeLogsSearchSummary" : "storeLogsLoadError"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.controller.searchMode ? root.controller.searchSummary
                    : qsTranslate("Localizable", "Unable to load the latest data. Pull down to refresh.")
                font: Theme.font(Theme.body3, "regular")
                color: root.controller.searchMode ? Theme.darkTextColor : "white"
            }
        }

        ListView {
            objectName: "storeLogsList"
            anchors.top: statusBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            visible: root.controller.loaded
            model: root.controller.rows
            boundsBehavior: Flickable.DragOverBounds
            delegate: StoreLogListDelegate {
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

    Rectangle {
        visible: root.detailBeside
        x: master.width
        width: 1
        height: parent.height
        color: Theme.outlineVariantLight
    }

    // ---- entry detail
    Rectangle {
        id: detail

        objectName: "storeLogDetail"
        x: root.detailBeside ? master.width + 1 : 0
        width: parent.width - x
        height: parent.height
        visible: root.controller.detailOpen || root.detailBeside
        color: Theme.lightGrayBackgroundColor

        MouseArea {
            anchors.fill: parent
        }

        Text {
            objectName: "storeLogDetailEmpty"
            anchors.centerIn: parent
            visible: root.controller.detailTitle.length === 0
            text: qsTranslate("Localizable", "Select an entry")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.lightTextColor
        }

        Rectangle {
            id: detailBar

            width: parent.width
            height: 48
            visible: root.controller.detailOpen
            color: "white"

            Text {
                objectName: "storeLogDetailBack"
                visible: !root.detailBeside
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2039 " + qsTranslate("Localizable", "Back")
                font: Theme.font(Theme.body1, "regular")
                color: Theme.kvBlueBrandColor

                TapHandler {
                    onTapped: root.controller.closeDetail()
                }
            }
            Text {
                anchors.centerIn: parent
                width: parent.width - 200
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: root.controller.detailTitle
                font: Theme.font(Theme.body1, "bold")
                color: Theme.darkTextColor
            }
            Text {
                objectName: "storeLogReplyButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Reply")
                font: Theme.font(Theme.body1, "medium")
                color: Theme.kvBlueBrandColor

                TapHandler {
                    onTapped: root.controller.openReplyEditor()
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }

        ListView {
            objectName: "storeLogDetailList"
            visible: root.controller.detailOpen
            anchors.top: detailBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.detailRows
            delegate: StoreLogDetailDelegate {
                width: ListView.view.width
                controller: root.controller
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // ---- reply editor
        Rectangle {
            id: replyEditor

            objectName: "storeLogReplyEditor"
            anchors.fill: parent
            visible: root.controller.replyEditorOpen
            color: Theme.lightGrayBackgroundColor
            onVisibleChanged: {
                if (visible) {
                    replyText.text = ""
                    replyText.forceActiveFocus()
                }
            }

            MouseArea {
                anchors.fill: parent
            }

            Rectangle {
                id: replyBar

                width: parent.width
                height: 48
                color: "white"

                Text {
                    objectName: "storeLogReplyCancel"
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "Cancel")
                    font: Theme.font(Theme.body1, "regular")
                    color: Theme.kvBlueBrandColor

                    TapHandler {
                        onTapped: root.controller.closeReplyEditor()
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Reply")
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.darkTextColor
                }
                Text {
                    objectName: "storeLogReplySend"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: replyText.text.trim().length > 0 && !root.controller.request.busy
                    text: qsTranslate("Localizable", "Done")
                    font: Theme.font(Theme.body1, "bold")
                    color: enabled ? Theme.kvBlueBrandColor : Theme.lightTextColor

                    TapHandler {
                        onTapped: root.controller.sendReply(replyText.text)
                    }
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
            Rectangle {
                anchors.top: replyBar.bottom
                anchors.topMargin: 12
                x: 12
                width: parent.width - 24
                height: 160
                radius: 6
                color: "white"

                TextArea {
                    id: replyText

                    objectName: "storeLogReplyText"
                    anchors.fill: parent
                    anchors.margins: 4
                    wrapMode: TextEdit.Wrap
                    placeholderText: qsTranslate("Localizable", "Write a reply")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
            }
        }
    }

    // ---- which journal a new entry goes to
    Rectangle {
        objectName: "storeLogComposeMenu"
        anchors.fill: parent
        visible: root.controller.composeMenuOpen
        color: Qt.rgba(0, 0, 0, 0.3)

        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.closeComposeMenu()
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 320)
            height: menuColumn.implicitHeight
            radius: 10
            color: "white"

            Column {
                id: menuColumn

                width: parent.width

                Text {
                    width: parent.width
                    height: 44
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTranslate("Localizable", "Create Entry")
                    font: Theme.font(Theme.body2, "bold")
                    color: Theme.lightTextColor
                }
                Repeater {
                    model: [root.controller.dailyLogsTitle, root.controller.staffJournalTitle]

                    delegate: Rectangle {
                        id: choice

                        required property string modelData
                        required property int index

                        objectName: choice.index === 0 ? "storeLogComposeDailyLog" : "storeLogComposeStaffJournal"
                        width: menuColumn.width
                        height: 48
                        color: "transparent"

                        KVDivider {
                            width: parent.width
                        }
                        Text {
                            anchors.centerIn: parent
                            text: choice.modelData
                            font: Theme.font(Theme.body1, "regular")
                            color: Theme.kvBlueBrandColor
                        }
                        TapHandler {
                            onTapped: root.controller.openNewEntry(choice.index)
                        }
                    }
                }
                Rectangle {
                    objectName: "storeLogComposeCancel"
                    width: menuColumn.width
                    height: 48
                    color: "transparent"

                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        anchors.centerIn: parent
                        text: qsTranslate("Localizable", "Cancel")
                        font: Theme.font(Theme.body1, "bold")
                        color: Theme.kvBlueBrandColor
                    }
                    TapHandler {
                        onTapped: root.controller.closeComposeMenu()
                    }
                }
            }
        }
    }

    StoreLogFormPanel {
        anchors.fill: parent
        visible: root.controller.formOpen
        controller: root.controller
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: root.controller.request.busy
        progress: 0
        isSpining: true
    }

    AlertView {
        presenter: root.controller.alerts
    }
}
