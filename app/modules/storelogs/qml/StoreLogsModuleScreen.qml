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

    required property StoreLogListViewController controller

    readonly property bool detailBeside: root.controller.isPad
    // A menu, form or picture over the screen: what it covers takes no touch.
    readonly property bool covered: root.controller.filterMenuOpen || root.controller.composeMenuOpen
        || root.controller.search.categoryMenuOpen || root.controller.form.isOpen
        || root.controller.entry.replyPhotos.photos.chooserOpen || root.controller.entry.viewer.viewerOpen
        || root.controller.entry.replyPhotos.viewer.viewerOpen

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
        visible: root.detailBeside || !root.controller.entry.isOpen
        enabled: !root.covered

        // ---- tabs
        Rectangle {
            id: tabBar

            width: parent.width
            height: 52
            color: "white"

            // A search shows its own results under its summary: the tabs and their badges step aside.
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.availableTab === 2 && !root.controller.search.searchMode
                spacing: 0

                StoreLogTabButton {
                    objectName: "storeLogsTabDailyLogs"
                    title: root.controller.dailyLogsTitle
                    badge: root.controller.dailyLogsBadge
                    selected: root.controller.selectedTab === 0
                    width: Math.min(200, (tabBar.width - 150) / 2)
                    onTapped: root.controller.selectTab(0)
                }
                StoreLogTabButton {
                    objectName: "storeLogsTabStaffJournal"
                    title: root.controller.staffJournalTitle
                    badge: root.controller.staffJournalBadge
                    selected: root.controller.selectedTab === 1
                    width: Math.min(200, (tabBar.width - 150) / 2)
                    onTapped: root.controller.selectTab(1)
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                component BarIcon: PlainButton {
                    id: barIcon

                    property url source

                    signal tapped()

                    width: 36
                    height: 36
                    onClicked: barIcon.tapped()

                    ThemeIcon {
                        anchors.centerIn: parent
                        size: 22
                        source: barIcon.source
                    }
                }

                BarIcon {
                    objectName: "FILTER_BUTTON"
                    visible: !root.controller.search.searchMode
                    source: Qt.resolvedUrl(root.controller.filterType !== 0 ? "icons/storelogs-funnel-on.svg"
                        : "icons/storelogs-funnel.svg")
                    text: qsTranslate("Localizable", "Filter")
                    onTapped: root.controller.openFilterMenu()
                }
                BarIcon {
                    objectName: "storeLogsDayButton"
                    visible: !root.controller.search.searchMode
                    source: Qt.resolvedUrl("icons/storelogs-calendar.svg")
                    text: qsTranslate("Localizable", "Select Date")
                    onTapped: {
                        datePicker.purpose = 0
                        datePicker.open()
                    }
                }
                TextButton {
                    id: composeButton

                    objectName: "storeLogsComposeButton"
                    width: 32
                    height: 36
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "+"
                    font: Theme.font(Theme.head3, "bold")
                    color: Theme.kvBlueBrandColor
                    Accessible.name: qsTranslate("Localizable", "Create Entry")

                    onClicked: root.controller.compose()
                }
            }
            StoreLogTabButton {
                objectName: "storeLogsSingleTab"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.availableTab !== 2 && !root.controller.search.searchMode
                width: Math.min(260, tabBar.width - 150)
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
                Accessible.name: searchField.placeholderText
                font: Theme.font(Theme.body2, "regular")
                onAccepted: root.controller.search.search(searchField.text)
            }
            KVButton {
                id: searchAction

                objectName: root.controller.search.searchMode ? "storeLogsSearchCancel" : "storeLogsSearchButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller.search.searchMode ? qsTranslate("Localizable", "Cancel")
                    : qsTranslate("Localizable", "Search")
                // A search needs a text with more than spaces in it.
                enabled: root.controller.search.searchMode || searchField.text.trim().length > 0
                font: Theme.font(Theme.body2, "medium")
                onClicked: {
                    if (root.controller.search.searchMode) {
                        searchField.text = ""
                        root.controller.search.cancel()
                    } else {
                        root.controller.search.search(searchField.text)
                    }
                }
            }
        }

        // The searched days, the first and the last, each chosen in the day picker; and the searched journal.
        Rectangle {
            id: searchRange

            anchors.top: searchBar.bottom
            width: parent.width
            height: 36
            color: Theme.lightGrayBackgroundColor

            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "Starts")
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
                TextButton {
                    objectName: "storeLogsSearchStart"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.search.startText
                    font: Theme.font(Theme.body3, "medium")
                    color: Theme.kvBlueBrandColor
                    Accessible.name: qsTranslate("Localizable", "Starts") + " " + text

                    onClicked: {
                        datePicker.purpose = 1
                        datePicker.open()
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 8
                    text: qsTranslate("Localizable", "Ends")
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
                TextButton {
                    objectName: "storeLogsSearchEnd"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.search.endText
                    font: Theme.font(Theme.body3, "medium")
                    color: Theme.kvBlueBrandColor
                    Accessible.name: qsTranslate("Localizable", "Ends") + " " + text

                    onClicked: {
                        datePicker.purpose = 2
                        datePicker.open()
                    }
                }
            }
            TextButton {
                objectName: "storeLogsSearchCategory"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller.search.categoryText + " \u25BE"
                font: Theme.font(Theme.body3, "medium")
                color: Theme.kvBlueBrandColor
                Accessible.name: qsTranslate("Localizable", "Category") + " " + root.controller.search.categoryText

                onClicked: root.controller.search.openCategoryMenu()
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }

        Rectangle {
            id: statusBar

            anchors.top: searchRange.bottom
            width: parent.width
            height: root.controller.search.searchMode ? 30 : 0
            visible: height > 0
            color: "white"

            Text {
                objectName: "storeLogsSearchSummary"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.controller.search.summary
                font: Theme.font(Theme.body3, "regular")
                color: Theme.darkTextColor
            }
        }

        // Data not fresh: the module's banner with the last update's date (a tablet shows the front's).
        LoadDataErrorBanner {
            id: loadErrorBar

            objectName: "storeLogsLoadError"
            anchors.top: statusBar.bottom
            width: parent.width
            height: root.controller.isPad || root.controller.search.searchMode ? 0 : banner.height
            banner: root.controller.loadDataErrorView
        }

        ListView {
            id: storeLogsList

            objectName: "storeLogsList"
            anchors.top: loadErrorBar.bottom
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

            ScrollIndicator.vertical: ScrollIndicator {}

            KVRefreshControlView {
                flickable: storeLogsList
                updatedDate: root.controller.lastUpdated
                onRefresh: root.controller.reload()
            }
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
        visible: root.controller.entry.isOpen || root.detailBeside
        enabled: !root.covered
        color: Theme.lightGrayBackgroundColor

        MouseArea {
            anchors.fill: parent
        }

        Text {
            objectName: "storeLogDetailEmpty"
            anchors.centerIn: parent
            visible: !root.controller.entry.isOpen
            text: qsTranslate("Localizable", "Select an entry")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.lightTextColor
        }

        Rectangle {
            id: detailBar

            width: parent.width
            height: 48
            visible: root.controller.entry.isOpen
            color: "white"

            TextButton {
                objectName: "storeLogDetailBack"
                visible: !root.detailBeside
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2039 " + qsTranslate("Localizable", "Back")
                font: Theme.font(Theme.body1, "regular")
                color: Theme.kvBlueBrandColor

                onClicked: root.controller.entry.close()
            }
            // No title of its own: the front's bar above names the module on phones and tablets alike.
            TextButton {
                id: readersButton

                objectName: "storeLogReadersButton"
                anchors.right: replyButton.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Readers")
                font: Theme.font(Theme.body1, root.controller.entry.showReaders ? "bold" : "medium")
                color: Theme.kvBlueBrandColor
                Accessible.role: Accessible.CheckBox
                Accessible.checked: root.controller.entry.showReaders
                Accessible.name: text

                onClicked: root.controller.entry.toggleReaders()
            }
            TextButton {
                id: replyButton

                objectName: "storeLogReplyButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Reply")
                font: Theme.font(Theme.body1, "medium")
                color: Theme.kvBlueBrandColor

                onClicked: root.controller.entry.openReplyEditor()
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }

        ListView {
            id: detailList

            // A reply just written shows at the bottom once the entry is read again.
            property bool endAfterLoad: false
            // The reply a link pointed at, once brought into view.
            property string shownLink: ""

            objectName: "storeLogDetailList"
            visible: root.controller.entry.isOpen
            anchors.top: detailBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.entry.rows
            delegate: StoreLogDetailDelegate {
                width: ListView.view.width
                controller: root.controller.entry
            }

            function showLinkedReply() {
                const row = root.controller.entry.rowOfReply(detailList.shownLink)
                if (row >= 0)
                    detailList.positionViewAtIndex(row, ListView.End)
            }

            Connections {
                target: root.controller.entry

                function onReplySent() {
                    detailList.endAfterLoad = true
                }
                function onEntryLoaded() {
                    if (!detailList.endAfterLoad)
                        return
                    detailList.endAfterLoad = false
                    detailToEnd.restart()
                }
                function onDetailChanged() {
                    const linked = root.controller.entry.linkedReplyId
                    if (linked === detailList.shownLink)
                        return
                    detailList.shownLink = linked
                    linkShown.restart()
                    // Again once the rows above it have taken their heights.
                    linkSettled.restart()
                }
            }
            // Later, not while the rows are written.
            Timer {
                id: detailToEnd

                interval: 0
                onTriggered: detailList.positionViewAtEnd()
            }
            Timer {
                id: linkShown

                interval: 0
                onTriggered: detailList.showLinkedReply()
            }
            Timer {
                id: linkSettled

                interval: 100
                onTriggered: detailList.showLinkedReply()
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // ---- reply editor
        Rectangle {
            id: replyEditor

            objectName: "storeLogReplyEditor"
            anchors.fill: parent
            visible: root.controller.entry.replyEditorOpen
            color: Theme.lightGrayBackgroundColor
            onVisibleChanged: {
                if (visible) {
                    replyText.text = root.controller.entry.replyEditorText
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

                StoreLogTextButton {
                    objectName: "storeLogReplyCancel"
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    // While the reply is on its way the editor waits for the server's answer.
                    enabled: !root.controller.entry.request.busy
                    text: qsTranslate("Localizable", "Cancel")
                    textFont: Theme.font(Theme.body1, "regular")
                    onClicked: root.controller.entry.closeReplyEditor()
                }
                Text {
                    anchors.centerIn: parent
                    text: root.controller.entry.replyEditorEditing ? qsTranslate("Localizable", "Edit Reply")
                        : qsTranslate("Localizable", "Reply")
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.darkTextColor
                }
                StoreLogTextButton {
                    objectName: "storeLogReplySend"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: replyText.text.trim().length > 0 && !root.controller.entry.request.busy
                    text: qsTranslate("Localizable", "Done")
                    textFont: Theme.font(Theme.body1, "bold")
                    onClicked: root.controller.entry.sendReply(replyText.text)
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
            // A new reply is written under the entry and the replies before it, the latest nearest.
            ListView {
                id: replyContext

                objectName: "storeLogReplyContext"
                anchors.top: replyBar.bottom
                width: parent.width
                visible: !root.controller.entry.replyEditorEditing
                height: visible ? Math.min(contentHeight, Math.max(0, replyEditor.height - 48 - 172 - 140)) : 0
                clip: true
                model: replyEditor.visible && replyContext.visible ? root.controller.entry.rows : null
                onCountChanged: positionViewAtEnd()
                // Later, not while the height is written: placing the view makes rows, which change the height.
                onHeightChanged: replyContextToEnd.restart()
                delegate: StoreLogDetailDelegate {
                    // Photos stay with the entry's own screen.
                    visible: row.kind !== 1
                    height: visible ? implicitHeight : 0
                    width: ListView.view.width
                    controller: root.controller.entry
                    displayOnly: true
                }

                ScrollIndicator.vertical: ScrollIndicator {}

                Timer {
                    id: replyContextToEnd

                    interval: 0
                    onTriggered: replyContext.positionViewAtEnd()
                }
            }
            Rectangle {
                id: replyBox

                anchors.top: replyContext.bottom
                anchors.topMargin: 12
                x: 12
                width: parent.width - 24
                height: 160
                radius: 6
                color: "white"

                TextArea {
                    id: replyText

                    // The text before the last change: a refused change goes back to it.
                    property string accepted: ""

                    objectName: "storeLogReplyText"
                    anchors.fill: parent
                    anchors.margins: 4
                    wrapMode: TextEdit.Wrap
                    placeholderText: qsTranslate("Localizable", "Write a reply")
                    Accessible.name: replyText.placeholderText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                    // A change that would make the reply longer than its limit is refused whole.
                    onTextChanged: {
                        if (text.length <= root.controller.entry.replyMaxLength) {
                            accepted = text
                            return
                        }
                        const cursor = cursorPosition - (text.length - accepted.length)
                        text = accepted
                        cursorPosition = Math.max(0, Math.min(cursor, text.length))
                    }
                }
            }
            Flickable {
                anchors.top: replyBox.bottom
                anchors.topMargin: 12
                anchors.bottom: parent.bottom
                width: parent.width
                contentHeight: replyPhotos.height
                clip: true

                StoreLogPhotoStrip {
                    id: replyPhotos

                    width: parent.width
                    draft: root.controller.entry.replyPhotos
                    prefix: "storeLogReply"
                    opensPhotos: true
                    onPhotoTapped: key => root.controller.entry.openReplyPhoto(key)
                }
            }
        }
    }

    // ---- which journal a new entry goes to
    ActionMenu {
        objectName: "storeLogComposeMenu"
        shown: root.controller.composeMenuOpen && !root.controller.isPad
        title: qsTranslate("Localizable", "Create Entry")
        cancelName: "storeLogComposeCancel"
        onDismissed: root.controller.closeComposeMenu()

        Repeater {
            model: [root.controller.dailyLogsTitle, root.controller.staffJournalTitle]

            delegate: ActionMenuEntry {
                id: choice

                required property string modelData
                required property int index

                objectName: choice.index === 0 ? "ACTION_SHEET_MENU_DAILY_LOGS" : "ACTION_SHEET_MENU_STAFF_JOURNAL"
                // Only the journals the user may write in.
                visible: root.controller.availableTab === 2 || root.controller.availableTab === choice.index
                text: choice.modelData
                onClicked: root.controller.openNewEntry(choice.index)
            }
        }
    }

    // Tablet: the shared popover menu under the "+", 44 points a journal.
    SheetPopup {
        id: composePopover

        // Opened and closed as the list says, not bound: closing tells the list, which answers with a change.
        readonly property bool wanted: root.controller.composeMenuOpen && root.controller.isPad

        isPad: true
        onWantedChanged: {
            if (composePopover.wanted)
                composePopover.open()
            else
                composePopover.close()
        }
        width: 320
        height: composeCard.implicitHeight
        onDismissed: {
            if (root.controller.composeMenuOpen)
                root.controller.closeComposeMenu()
        }
        onAboutToShow: {
            if (!parent)
                return
            const anchor = composeButton.mapToItem(parent, 0, 0)
            x = Math.max(8, Math.min(anchor.x + composeButton.width / 2 - width / 2, parent.width - width - 8))
            y = anchor.y + composeButton.height + 8
        }

        Column {
            id: composeCard

            objectName: "storeLogComposeMenu"
            width: parent.width
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTranslate("Localizable", "Create Entry")

            Text {
                width: parent.width
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "Create Entry")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }
            PopoverMenuView {
                objectName: "ACTION_SHEET_MENU"
                width: composeCard.width
                height: implicitHeight
                controller: root.controller.composeMenu
            }
        }
    }

    // ---- which entries the list shows
    ActionMenu {
        objectName: "storeLogFilterMenu"
        shown: root.controller.filterMenuOpen
        cancelName: "storeLogFilterCancel"
        onDismissed: root.controller.closeFilterMenu()

        Repeater {
            model: [root.controller.filterAllTitle, root.controller.filterUnreadTitle]

            delegate: ActionMenuEntry {
                id: filterChoice

                required property string modelData
                required property int index

                objectName: filterChoice.index === 0 ? "FILTER_MENU_SHOW_ALL_ENTRIES_BUTTON"
                    : "FILTER_MENU_UNREAD_ENTRIES_BUTTON"
                text: filterChoice.modelData
                chosen: root.controller.filterType === filterChoice.index
                onClicked: root.controller.chooseFilter(filterChoice.index)
            }
        }
    }

    // ---- which journal a search looks in
    ActionMenu {
        objectName: "storeLogSearchCategoryMenu"
        shown: root.controller.search.categoryMenuOpen
        title: qsTranslate("Localizable", "Select Category")
        cancelName: "storeLogSearchCategoryCancel"
        onDismissed: root.controller.search.closeCategoryMenu()

        Repeater {
            model: root.controller.search.categories

            delegate: ActionMenuEntry {
                id: categoryChoice

                required property string modelData
                required property int index

                objectName: "storeLogSearchCategory " + categoryChoice.index
                text: categoryChoice.modelData
                chosen: root.controller.search.categoryText === categoryChoice.modelData
                onClicked: root.controller.search.chooseCategory(categoryChoice.index)
            }
        }
    }

    // ---- the day picker: the list's last day (0), or the search's first (1) or last (2) day
    SheetPopup {
        id: datePicker

        property int purpose: 0

        isPad: root.controller.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onAboutToShow: pickerLoader.setSource("StoreLogDayPicker.qml", {
            "sheet": datePicker, "isPad": root.controller.isPad,
            "firstDay": root.controller.pickerDate(datePicker.purpose),
            "storeToday": root.controller.pickerToday(datePicker.purpose)
        })

        function openFor(purpose: int) {
            datePicker.purpose = purpose
            datePicker.open()
        }
        onClosed: {
            if (datePicker.purpose === StoreLogListViewController.EntryDay)
                root.controller.form.closeDatePicker()
            pickerRelease.start()
        }
        onDismissed: close()

        Loader {
            id: pickerLoader

            anchors.fill: parent
        }
        Connections {
            target: pickerLoader.item as KVDatePicker

            function onDateWritten(date) {
                root.controller.pickDay(datePicker.purpose, date)
            }
        }
        // The picker is made afresh at each opening (it takes its first day only once) and let go only
        // after the handler that closed the sheet has returned.
        Timer {
            id: pickerRelease

            interval: 0
            onTriggered: pickerLoader.source = ""
        }
    }

    // On a tablet the form is a sheet of 540 by 500 points over the dimmed screen; on a phone it fills the screen.
    BusyCover {
        objectName: "storeLogFormBackdrop"
        shown: root.controller.isPad && root.controller.form.isOpen
        veilColor: Qt.rgba(0, 0, 0, 0.4)
    }
    StoreLogFormPanel {
        x: root.controller.isPad ? Math.round((parent.width - width) / 2) : 0
        y: root.controller.isPad ? Math.round((parent.height - height) / 2) : 0
        width: root.controller.isPad ? Math.min(540, parent.width) : parent.width
        height: root.controller.isPad ? Math.min(500, parent.height - 48) : parent.height
        clip: true
        visible: root.controller.form.isOpen
        controller: root.controller.form
    }
    // The new entry's day is chosen on the screen's day picker.
    Connections {
        target: root.controller.form

        function onFormChanged() {
            if (root.controller.form.datePickerOpen && !datePicker.opened)
                datePicker.openFor(StoreLogListViewController.EntryDay)
        }
    }

    // A photo of the reply editor, with its trash and, while the store takes photos, the button adding another.
    PhotoViewerView {
        id: replyViewer

        anchors.fill: parent
        photos: root.controller.entry.replyPhotos.viewer
        namePrefix: "storeLogReply"
    }
    Row {
        visible: replyViewer.visible
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        spacing: 8

        KVButton {
            objectName: "storeLogReplyPhotoDelete"
            width: 48
            text: "\u{1F5D1}"
            Accessible.name: qsTranslate("Localizable", "Delete Photo")
            onClicked: root.controller.entry.replyPhotos.removeShown()
        }
        KVButton {
            objectName: "storeLogReplyPhotoAdd"
            width: 48
            visible: root.controller.entry.replyPhotos.canAdd
            text: "\u{1F4F7}"
            Accessible.name: qsTranslate("Localizable", "Add Photo")
            onClicked: root.controller.entry.replyPhotos.add()
        }
    }

    // The reply editor's pictures; the form's own are over the form.
    PhotoChooserView {
        anchors.fill: parent
        visible: root.controller.entry.replyPhotos.photos.chooserOpen
        photos: root.controller.entry.replyPhotos.photos
        namePrefix: "storeLog"
        isPad: root.controller.isPad
    }

    // ---- a photo, over everything
    PhotoViewerView {
        anchors.fill: parent
        photos: root.controller.entry.viewer
        namePrefix: "storeLog"
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: root.controller.request.busy || root.controller.entry.request.busy || root.controller.search.request.busy
        progress: 0
        isSpining: true
    }

    AlertView {
        presenter: root.controller.alerts
    }
    AlertView {
        presenter: root.controller.search.alerts
    }
    AlertView {
        presenter: root.controller.entry.alerts
    }
}
