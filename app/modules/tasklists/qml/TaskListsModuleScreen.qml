pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The task lists inside their front: the offline banner while writes wait, the lists of today, this
// week and this month; a list's rows over them (on a tablet its grid), and the row editor over those.
ModuleScreen {
    id: root

    required property TaskListsViewController controller
    readonly property TaskListDetailController detail: root.controller.detail
    readonly property TaskListTaskRowController editor: root.controller.editor
    // A page over the list, its grid or the row editor: what it covers takes no touch meanwhile.
    readonly property bool pageOver: root.detail.listComments.open || root.editor.attachmentOpen
                                     || root.editor.rowItems.open

    objectName: "taskListsModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // An earlier business day's lists, read only; hidden on the follow-ups.
    rightBarItems: [
        TextButton {
            objectName: "taskListsCalendarButton"
            visible: root.controller.segment === 0 && !root.detail.detailOpen
            text: qsTranslate("Localizable", "Calendar")
            font: Theme.font(Theme.body2, "medium")
            color: "white"
            onClicked: {
                if (root.controller.openDayPicker())
                    dayPicker.open()
            }
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    TaskListOfflineBanner {
        id: banner

        width: parent.width
        z: 3
        offline: root.controller.showOfflineBanner
        restored: root.controller.offlineBannerRestored
    }

    // Task lists or follow-ups.
    Rectangle {
        id: segmentBar

        objectName: "taskListsSegments"
        anchors.top: banner.bottom
        width: parent.width
        height: root.detail.detailOpen || root.controller.followUps.detailShown ? 0 : 52
        visible: height > 0
        color: "white"

        Row {
            anchors.centerIn: parent

            Repeater {
                model: [qsTranslate("Localizable", "Task Lists"), qsTranslate("Localizable", "Follow Ups")]

                // Page tabs, whose choice is the controller's: not checkable, so the tab's own state never
                // disagrees with it.
                T.TabButton {
                    id: segment

                    required property string modelData
                    required property int index

                    readonly property bool chosen: root.controller.segment === segment.index

                    function choose() {
                        if (segment.enabled)
                            root.controller.segment = segment.index
                    }

                    objectName: "taskListsSegment " + segment.index
                    width: Math.min(160, (segmentBar.width - 32) / 2)
                    height: 34
                    padding: 0
                    checkable: false
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: false
                    text: segment.modelData
                    Accessible.name: segment.text
                    Accessible.selected: segment.chosen
                    // A page tab has no press action of its own on this Qt.
                    Accessible.onPressAction: segment.choose()
                    Keys.onReturnPressed: segment.choose()
                    Keys.onEnterPressed: segment.choose()
                    onClicked: segment.choose()

                    background: Rectangle {
                        radius: 6
                        color: segment.chosen ? Theme.kvBlueBrandColor : "white"
                        border.color: segment.visualFocus ? Theme.brandColor : Theme.kvBlueBrandColor
                        border.width: segment.visualFocus ? 2 : 1
                    }
                    contentItem: Text {
                        text: segment.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.font(Theme.body2, "medium")
                        color: segment.chosen ? "white" : Theme.kvBlueBrandColor
                    }

                    // The follow-ups counted on their segment.
                    Rectangle {
                        objectName: segment.index === 1 ? "taskListsFollowUpBadge" : ""
                        visible: segment.index === 1 && root.controller.followUpBadge.length > 0
                        anchors.right: parent.right
                        anchors.rightMargin: -6
                        anchors.top: parent.top
                        anchors.topMargin: -6
                        width: Math.max(height, badgeText.implicitWidth + 8)
                        height: 18
                        radius: 9
                        color: Theme.redBackgroundColor

                        Text {
                            id: badgeText

                            anchors.centerIn: parent
                            text: root.controller.followUpBadge
                            font: Theme.font(Theme.body4, "medium")
                            color: "white"
                        }
                    }
                }
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    FollowUpsPage {
        anchors.top: segmentBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.controller.segment === 1 && !root.detail.detailOpen
        followUps: root.controller.followUps
        isPad: root.controller.isPad
    }

    ListView {
        id: taskListsList

        objectName: "taskListsList"
        anchors.top: segmentBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        // Only the page in front takes touches: the pages beneath it are hidden.
        visible: root.controller.loaded && !root.detail.detailOpen && root.controller.segment === 0
        model: root.controller.lists
        boundsBehavior: Flickable.DragOverBounds
        // The shared problem-loading row, on top of the lists while they are stale.
        readonly property ProblemLoadingPageCellModel problemCell: root.controller.problemLoadingCell
        readonly property bool showsProblem: root.controller.showsProblemLoading
        readonly property string problemRowName: "taskListsProblemLoading"
        readonly property bool isPad: root.controller.isPad
        header: Qt.createComponent("TaskListProblemHeader.qml", Component.PreferSynchronous, taskListsList)
        delegate: TaskListEntryDelegate {
            width: ListView.view.width
            controller: root.controller
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        KVRefreshControlView {
            flickable: taskListsList
            updatedDate: root.controller.lastUpdated
            onRefresh: root.controller.reload()
        }
    }

    // ---- one list's rows (phones; on a tablet the list of lists stays the module's screen)
    // The pages of a list, a row and a viewer are made while they are open; the rows stay, scrolled where they were,
    // under the row editor.
    Repeater {
        model: root.detail.detailOpen && !root.controller.isPad ? 1 : 0

        delegate: TaskListRowsPage {
            anchors.top: banner.bottom
            anchors.bottom: root.bottom
            width: root.width
            visible: !root.editor.editorOpen
            enabled: !root.pageOver
            detail: root.detail
        }
    }

    // ---- one list on a tablet: its rows and columns edited in place
    Repeater {
        model: root.controller.isPad && root.detail.detailOpen ? 1 : 0

        delegate: TaskListGridPage {
            objectName: "taskListGridPage"
            anchors.top: banner.bottom
            anchors.bottom: root.bottom
            width: root.width
            enabled: !root.pageOver
            detail: root.detail
            editor: root.editor
        }
    }

    // ---- the row editor
    Repeater {
        model: root.editor.editorOpen ? 1 : 0

        delegate: TaskRowEditorPage {
            anchors.top: banner.bottom
            anchors.bottom: root.bottom
            width: root.width
            enabled: !root.pageOver
            editor: root.editor
        }
    }

    // ---- a task row's comments and photos
    Repeater {
        model: root.editor.rowItems.open ? 1 : 0

        delegate: TaskRowItemsPage {
            anchors.top: banner.bottom
            anchors.bottom: root.bottom
            width: root.width
            z: 4
            items: root.editor.rowItems
            isPad: root.controller.isPad
        }
    }

    TaskRowMenu {
        editor: root.editor
    }

    TaskEmployeeChooser {
        editor: root.editor
    }

    Repeater {
        model: root.editor.attachmentOpen ? 1 : 0

        delegate: TaskAttachmentViewer {
            anchors.top: banner.bottom
            anchors.bottom: root.bottom
            width: root.width
            z: 4
            editor: root.editor
        }
    }

    // ---- the open list's comments
    TaskListMenu {
        detail: root.detail
    }

    Repeater {
        model: root.detail.listComments.open ? 1 : 0

        delegate: TaskListCommentsPage {
            anchors.top: banner.bottom
            anchors.bottom: root.bottom
            width: root.width
            z: 4
            comments: root.detail.listComments
        }
    }

    // ---- the day whose lists are shown: today or one of the year before
    SheetPopup {
        id: dayPicker

        isPad: root.controller.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        // "Today" is the store's, the latest day: the device's own may already be the store's tomorrow.
        onAboutToShow: pickerLoader.setSource("TaskListDayPicker.qml", {
            "sheet": dayPicker, "isPad": root.controller.isPad, "firstDay": root.controller.pickerDate(),
            "rangeStart": root.controller.pickerEarliest(), "rangeEnd": root.controller.pickerLatest(),
            "todayDate": root.controller.pickerLatest()
        })
        onClosed: pickerRelease.start()
        onDismissed: close()

        Loader {
            id: pickerLoader

            anchors.fill: parent
        }
        Connections {
            target: pickerLoader.item as KVDatePicker

            function onDateWritten(date) {
                root.controller.pickDay(date)
            }
        }
        // Made afresh at each opening (it takes its first day only once) and let go only after the
        // handler that closed the sheet has returned.
        Timer {
            id: pickerRelease

            interval: 0
            onTriggered: pickerLoader.source = ""
        }
    }

    Rectangle {
        objectName: "taskListsLoadingCover"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: !root.controller.loaded || root.editor.attachmentLoading

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
    }

    // ---- one-button alerts, over the lists and the follow-up
    AlertView {
        presenter: root.controller.alerts
    }
}
