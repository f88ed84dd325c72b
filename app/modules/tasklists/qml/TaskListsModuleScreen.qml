pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The task lists inside their front: the offline banner while writes wait, the lists of today, this
// week and this month; a list's rows over them (on a tablet its grid), and the row editor over those;
// the follow-up prompt a value out of range opens.
ModuleScreen {
    id: root

    required property TaskListsViewController controller
    // A page over the list, its grid or the row editor: what it covers takes no touch meanwhile.
    readonly property bool pageOver: root.controller.listComments.open || root.controller.attachmentOpen
                                     || root.controller.rowItems.open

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
        Text {
            objectName: "taskListsCalendarButton"
            visible: root.controller.segment === 0 && !root.controller.detailOpen
            text: qsTranslate("Localizable", "Calendar")
            font: Theme.font(Theme.body2, "medium")
            color: "white"
            Accessible.role: Accessible.Button
            Accessible.name: text

            TapHandler {
                onTapped: {
                    if (root.controller.openDayPicker())
                        dayPicker.open()
                }
            }
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: banner

        objectName: "taskListsOfflineBanner"
        width: parent.width
        height: root.controller.showOfflineBanner ? bannerText.implicitHeight + 16 : 0
        visible: height > 0
        color: Theme.orangeBackgroundColor
        z: 3

        Text {
            id: bannerText

            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "No network connection. Changes will sync when you're back online.")
            font: Theme.font(Theme.body3, "medium")
            color: "white"
        }
    }

    // Task lists or follow-ups.
    Rectangle {
        id: segmentBar

        objectName: "taskListsSegments"
        anchors.top: banner.bottom
        width: parent.width
        height: root.controller.detailOpen || root.controller.followUps.detailShown ? 0 : 52
        visible: height > 0
        color: "white"

        Row {
            anchors.centerIn: parent

            Repeater {
                model: [qsTranslate("Localizable", "Task Lists"), qsTranslate("Localizable", "Follow Ups")]

                Rectangle {
                    id: segment

                    required property string modelData
                    required property int index

                    readonly property bool chosen: root.controller.segment === segment.index

                    objectName: "taskListsSegment " + segment.index
                    width: Math.min(160, (segmentBar.width - 32) / 2)
                    height: 34
                    radius: 6
                    color: segment.chosen ? Theme.kvBlueBrandColor : "white"
                    border.color: Theme.kvBlueBrandColor
                    Accessible.role: Accessible.PageTab
                    Accessible.name: segment.modelData

                    Text {
                        anchors.centerIn: parent
                        text: segment.modelData
                        font: Theme.font(Theme.body2, "medium")
                        color: segment.chosen ? "white" : Theme.kvBlueBrandColor
                    }
                    TapHandler {
                        onTapped: root.controller.segment = segment.index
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
        visible: root.controller.segment === 1 && !root.controller.detailOpen
        followUps: root.controller.followUps
        isPad: root.controller.isPad
    }

    Rectangle {
        objectName: "taskListsProblemLoading"
        anchors.top: segmentBar.bottom
        width: parent.width
        height: root.controller.showsProblemLoading && !root.controller.detailOpen && root.controller.segment === 0 ? 36 : 0
        visible: height > 0
        color: "#CC0000"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Unable to load the latest data. Pull down to refresh.")
            font: Theme.font(Theme.body3, "regular")
            color: "white"
        }
    }

    ListView {
        objectName: "taskListsList"
        anchors.top: segmentBar.bottom
        anchors.topMargin: root.controller.showsProblemLoading ? 36 : 0
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        // Only the page in front takes touches: the pages beneath it are hidden.
        visible: root.controller.loaded && !root.controller.detailOpen && root.controller.segment === 0
        model: root.controller.lists
        boundsBehavior: Flickable.DragOverBounds
        delegate: TaskListEntryDelegate {
            width: ListView.view.width
            controller: root.controller
        }
        onDragEnded: {
            if (contentY < -60)
                root.controller.reload()
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    // ---- one list's rows (phones; on a tablet the list of lists stays the module's screen)
    Rectangle {
        id: detail

        objectName: "taskListDetail"
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.controller.detailOpen && !root.controller.editorOpen && !root.controller.isPad
        enabled: !root.pageOver
        color: Theme.lightGrayBackgroundColor

        MouseArea {
            anchors.fill: parent
        }

        TaskListPageBar {
            id: detailBar

            width: parent.width
            title: root.controller.detailTitle
            backName: "taskListBackButton"
            moreName: "taskListMoreButton"
            onBack: root.controller.goBack()
            onMore: root.controller.openListMenu()
        }

        // Fixed above the rows, so the list's progress stays in sight while its rows scroll.
        TaskListSummaryHeader {
            id: detailSummary

            anchors.top: detailBar.bottom
            width: parent.width
            height: implicitHeight
            summary: root.controller.detailSummary
        }

        ListView {
            objectName: "taskListRows"
            anchors.top: detailSummary.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.taskRows
            delegate: TaskRowDelegate {
                width: ListView.view.width
                controller: root.controller
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        KVRefreshView {
            anchors.centerIn: parent
            visible: root.controller.detailLoading
            progress: 0
            isSpining: true
        }
    }

    // ---- one list on a tablet: its rows and columns edited in place
    TaskListGridPage {
        objectName: "taskListGridPage"
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.controller.isPad && root.controller.detailOpen
        enabled: !root.pageOver
        controller: root.controller
    }

    // ---- the row editor
    Rectangle {
        id: editor

        objectName: "taskRowEditor"
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.controller.editorOpen
        enabled: !root.pageOver
        color: Theme.lightGrayBackgroundColor

        MouseArea {
            anchors.fill: parent
            onClicked: editorList.forceActiveFocus()
        }

        TaskListPageBar {
            id: editorBar

            width: parent.width
            title: root.controller.editorTitle
            backName: "taskRowEditorBack"
            onBack: {
                // A value being typed is committed before the editor may close.
                editorList.forceActiveFocus()
                root.controller.goBack()
            }
        }

        // The probe's reading while the row holds a temperature.
        Rectangle {
            id: editorLiveBanner

            objectName: "taskRowLiveReadingBanner"
            anchors.top: editorBar.bottom
            width: parent.width
            height: root.controller.liveReading.length > 0 ? 33 : 0
            visible: height > 0
            color: Theme.kvBlueBrandColor

            Text {
                objectName: "taskRowLiveReading"
                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Live Reading") + ": " + root.controller.liveReading
                font: Theme.font(Theme.body2, "medium")
                color: "white"
            }
        }

        ListView {
            id: editorList

            objectName: "taskRowControls"
            anchors.top: editorLiveBanner.bottom
            anchors.topMargin: 12
            anchors.bottom: itemsButton.top
            anchors.bottomMargin: 8
            width: parent.width
            clip: true
            model: root.controller.controls
            delegate: TaskControlDelegate {
                width: ListView.view.width
                controller: root.controller
            }
        }

        StyledButton {
            id: itemsButton

            objectName: "taskRowMoreButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            buttonStyle: MediumEmphasisButtonStyle {}
            text: qsTranslate("Localizable", "More")
            onClicked: {
                editorList.forceActiveFocus()
                root.controller.openRowMenu(root.controller.editorRowId)
            }
        }
    }

    // ---- a task row's comments and photos
    TaskRowItemsPage {
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        z: 4
        visible: root.controller.rowItems.open
        items: root.controller.rowItems
        isPad: root.controller.isPad
    }

    TaskRowMenu {
        controller: root.controller
    }

    TaskEmployeeChooser {
        controller: root.controller
    }

    TaskAttachmentViewer {
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        z: 4
        visible: root.controller.attachmentOpen
        controller: root.controller
    }

    // ---- the open list's comments
    TaskListMenu {
        controller: root.controller
    }

    TaskListCommentsPage {
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        z: 4
        visible: root.controller.listComments.open
        comments: root.controller.listComments
    }

    // ---- the follow-up an answer out of tolerance calls for
    Rectangle {
        objectName: "taskListFollowUpForm"
        anchors.fill: parent
        visible: root.controller.followUpPromptShown
        color: Qt.rgba(0, 0, 0, 0.35)
        z: 5

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            height: form.implicitHeight + 32
            radius: 10
            color: "white"

            Column {
                id: form

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTranslate("Localizable", "The answer submitted for this task requires that additional action be taken.")
                          + " " + qsTranslate("Localizable", "Please create a follow up to complete this task.")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                Text {
                    objectName: "followUpSubject"
                    width: parent.width
                    text: root.controller.followUpSubject
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.redTextColor
                }
                Text {
                    objectName: "followUpText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: root.controller.followUpText
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12

                    StyledButton {
                        objectName: "followUpTakeNoActionButton"
                        buttonStyle: MediumEmphasisButtonStyle {}
                        text: qsTranslate("Localizable", "Take No Action")
                        onClicked: root.controller.declineFollowUp()
                    }
                    StyledButton {
                        objectName: "followUpCreateButton"
                        text: qsTranslate("Localizable", "Create Follow Up")
                        onClicked: root.controller.createFollowUp()
                    }
                }
            }
        }
    }

    // ---- the day whose lists are shown: today or one of the year before
    SheetPopup {
        id: dayPicker

        isPad: root.controller.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onAboutToShow: pickerLoader.setSource("TaskListDayPicker.qml", {"controller": root.controller, "sheet": dayPicker})
        onClosed: pickerRelease.start()
        onDismissed: close()

        Loader {
            id: pickerLoader

            anchors.fill: parent
        }
        // Made afresh at each opening (it takes its first day only once) and let go only after the
        // handler that closed the sheet has returned.
        Timer {
            id: pickerRelease

            interval: 0
            onTriggered: pickerLoader.source = ""
        }
    }

    // ---- one-button alerts
    Rectangle {
        objectName: "taskListsAlert"
        anchors.fill: parent
        visible: root.controller.alertText.length > 0
        color: Qt.rgba(0, 0, 0, 0.35)
        z: 6

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            height: alertColumn.implicitHeight + 32
            radius: 10
            color: "white"

            Column {
                id: alertColumn

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Text {
                    objectName: "taskListsAlertText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: root.controller.alertText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                StyledButton {
                    objectName: "taskListsAlertOk"
                    anchors.right: parent.right
                    text: qsTranslate("Localizable", "OK")
                    onClicked: root.controller.dismissAlert()
                }
            }
        }
    }

    Rectangle {
        objectName: "taskListsLoadingCover"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: !root.controller.loaded || root.controller.attachmentLoading

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
    }
}
