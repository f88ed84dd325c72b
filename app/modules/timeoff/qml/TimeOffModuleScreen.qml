pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// The employee's requests inside their front: "Edit" in the front's bar, the load-error bar, the balance
// block and the list; in edit mode the toolbar's "Delete" removes the picked requests. A request's form
// is a sheet over the list on a phone and sits in a pane beside it on a tablet.
ModuleScreen {
    id: root

    required property RequestsMasterListViewController controller

    objectName: "timeOffModuleScreen"

    // While a sheet covers the screen its controls take no press: a tap that closes the sheet would
    // otherwise also reach the control at the same spot beneath.
    readonly property bool sheetOpen: root.controller.blockedDaysShown || root.controller.formCoversList
        || root.controller.calendar !== null || root.controller.createMenuShown
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        TimeOffBarButton {
            id: addButton

            objectName: "requestsAddButton"
            visible: root.controller.canCreate && !root.controller.editing
            enabled: !root.sheetOpen
            text: "+"
            Accessible.name: qsTranslate("Localizable", "CreateRequest")
            onTapped: root.controller.addRequest()
        },
        TimeOffBarButton {
            objectName: "requestsEditButton"
            visible: root.controller.canEdit
            enabled: !root.controller.empty && !root.sheetOpen
            text: root.controller.editing ? qsTranslate("Localizable", "Done") : qsTranslate("Localizable", "Edit")
            onTapped: root.controller.setEditing(!root.controller.editing)
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    component FormLoader: Loader {
        id: formLoader

        function load() {
            if (root.controller.requestForm)
                formLoader.setSource(Qt.resolvedUrl("RequestFormPage.qml"),
                    {form: root.controller.requestForm, inPane: root.controller.isPad})
            else
                formLoader.source = ""
        }

        Component.onCompleted: formLoader.load()

        Connections {
            target: root.controller

            function onRequestFormChanged() {
                formLoader.load()
            }
        }
    }

    Item {
        id: master

        width: root.controller.isPad ? Math.min(380, Math.round(root.width * 0.45)) : root.width
        height: root.height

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
                balances: root.controller.balances
            }

            KVDivider {
                width: parent.width
                visible: root.controller.balanceBlockHeight > 0
            }
        }

        ListView {
            id: list

            objectName: "requestsList"
            enabled: !root.sheetOpen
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
                // A lone request stands without a separator.
                separated: list.count > 1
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
            // Only a user who may make requests is offered to make the first.
            hasButtonHandler: root.controller.canEdit
            onButtonTapped: root.controller.addRequest()
        }

        Rectangle {
            id: toolbar

            anchors.bottom: parent.bottom
            width: parent.width
            height: 50
            color: "white"

            KVDivider {
                width: parent.width
            }

            component ToolbarButton: TextButton {
                id: toolbarButton

                signal tapped()

                width: implicitWidth + 24
                height: 40
                horizontalAlignment: Text.AlignHCenter
                opacity: enabled ? 1 : 0.5
                font: Theme.font(Theme.body1, "medium")
                color: Theme.brandColor
                onClicked: toolbarButton.tapped()
            }

            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.controller.editing

                ToolbarButton {
                    objectName: "requestsBlockedDaysButton"
                    enabled: !root.sheetOpen
                    text: qsTranslate("Localizable", "Blocked Days")
                    onTapped: root.controller.openBlockedDays()
                }
                ToolbarButton {
                    objectName: "requestsCalendarButton"
                    enabled: !root.sheetOpen
                    text: qsTranslate("Localizable", "Calendar")
                    onTapped: root.controller.openCalendar()
                }
            }

            TextButton {
                id: deleteButton

                objectName: "requestsDeleteButton"
                visible: root.controller.editing
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth + 24
                height: 40
                horizontalAlignment: Text.AlignHCenter
                enabled: root.controller.selectedCount > 0
                text: qsTranslate("Localizable", "Delete")
                font: Theme.font(Theme.body1, "medium")
                color: deleteButton.enabled ? "#D0021B" : "#C7C7CC"
                onClicked: root.controller.deleteSelected()
            }
        }

    }

    // Tablet: the selected request's form, or a new one, beside the list.
    Rectangle {
        objectName: "requestDetailPane"
        visible: root.controller.isPad
        x: master.width + 1
        width: root.width - x
        height: root.height
        color: Theme.lightGrayBackgroundColor

        Rectangle {
            x: -1
            width: 1
            height: parent.height
            color: Theme.outlineVariant
        }
        FormLoader {
            anchors.fill: parent
            active: root.controller.isPad
        }
        Text {
            anchors.centerIn: parent
            visible: root.controller.requestForm === null
            text: qsTranslate("Localizable", "No request selected")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.lightTextColor
        }
    }

    // The kinds the user may ask for: an action sheet on a phone, a small menu on a tablet.
    SheetPopup {
        objectName: "requestsCreateMenu"
        isPad: root.controller.isPad
        visible: root.controller.createMenuShown
        width: root.controller.isPad ? 320 : (parent ? parent.width : 0)
        height: menu.implicitHeight
        y: !parent ? 0 : root.controller.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.controller.closeCreateMenu()
        // Tablet: a popover under the "+" it opens from, kept inside the window.
        onAboutToShow: {
            if (!root.controller.isPad || !parent)
                return
            const anchor = addButton.mapToItem(parent, 0, 0)
            x = Math.max(8, Math.min(anchor.x + addButton.width / 2 - width / 2, parent.width - width - 8))
            y = anchor.y + addButton.height + 8
        }

        Column {
            id: menu

            width: parent.width

            Text {
                width: parent.width
                height: 44
                visible: root.controller.isPad
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "Create Time Off/Request")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }
            // Tablet: the shared popover menu.
            PopoverMenuView {
                visible: root.controller.isPad
                width: menu.width
                height: visible ? implicitHeight : 0
                controller: root.controller.createMenu
            }
            Repeater {
                model: root.controller.isPad ? [] : root.controller.createMenuTitles

                delegate: KVRowButton {
                    id: entry

                    required property string modelData
                    required property int index

                    objectName: "createMenuItem_" + entry.index
                    width: menu.width
                    height: 50
                    color: "white"
                    text: entry.modelData
                    onClicked: root.controller.chooseCreateKind(entry.index)

                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData
                        font: Theme.font(Theme.body1, "regular")
                        color: Theme.brandColor
                    }
                }
            }
            // Tablet: the places of the kinds this user may not ask for stay empty.
            Item {
                objectName: "createMenuFiller"
                visible: root.controller.isPad
                width: menu.width
                height: visible ? 44 * Math.max(0, root.controller.createMenuSlots
                    - root.controller.createMenuTitles.length) : 0
            }
            KVRowButton {
                objectName: "createMenuCancel"
                visible: !root.controller.isPad
                width: menu.width
                height: visible ? 56 : 0
                color: "white"
                text: qsTranslate("Localizable", "Cancel")
                onClicked: root.controller.closeCreateMenu()

                KVDivider {
                    width: parent.width
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Cancel")
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.brandColor
                }
            }
        }
    }

    // Phone: the request form over the list, made afresh each time it opens. It takes the keyboard while
    // it is up: Tab moves through the form, not the list beneath.
    SheetPopup {
        isPad: false
        visible: !root.controller.isPad && root.controller.requestForm !== null
        closePolicy: Popup.NoAutoClose
        focus: true

        FormLoader {
            anchors.fill: parent
            active: !root.controller.isPad
        }
    }

    // The store's blocked days, or one row saying there are none.
    SheetPopup {
        isPad: root.controller.isPad
        visible: root.controller.blockedDaysShown
        onDismissed: root.controller.closeBlockedDays()

        Rectangle {
            objectName: "blockedDaysPage"
            anchors.fill: parent
            color: Theme.lightGrayBackgroundColor

            // Presses the page's controls leave alone stop here instead of reaching the list beneath.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }

            SheetNavigationBar {
                id: blockedBar

                width: parent.width
                title: qsTranslate("Localizable", "Blocked Days")
                leadingTitle: ""
                trailingTitle: qsTranslate("Localizable", "Done")
                trailingName: "blockedDaysDoneButton"
                onTrailingTapped: root.controller.closeBlockedDays()
            }
            // A store may block many days: the list scrolls under the bar.
            ListView {
                objectName: "blockedDaysList"
                anchors.top: blockedBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.controller.blockedDayTitles

                ScrollIndicator.vertical: ScrollIndicator {}

                delegate: Rectangle {
                    id: blockedRow

                    required property string modelData
                    required property int index

                    objectName: "blockedDay_" + blockedRow.index
                    width: ListView.view.width
                    // A row's height, and as many points more as the reason needs past its first line.
                    height: 44 + Math.max(0, Math.ceil(blockedReason.implicitHeight) - 14)
                    color: "white"

                    Column {
                        id: blockedColumn

                        x: 15
                        y: 6
                        width: parent.width - 30
                        spacing: 2

                        Text {
                            width: parent.width
                            text: blockedRow.modelData
                            font: Theme.font(Theme.body2, "semibold")
                            color: Theme.darkTextColor
                            elide: Text.ElideRight
                        }
                        Text {
                            id: blockedReason

                            objectName: "blockedDayReason_" + blockedRow.index
                            width: blockedRow.width - 84
                            text: root.controller.blockedDayReasons[blockedRow.index] ?? ""
                            wrapMode: Text.WordWrap
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.lightTextColor
                        }
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 15
                        width: parent.width - 15
                    }
                }
            }
            Rectangle {
                objectName: "noBlockedDays"
                anchors.top: blockedBar.bottom
                visible: root.controller.blockedDayTitles.length === 0
                width: parent.width
                height: visible ? 60 : 0
                color: "white"

                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "There are no blocked days")
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.lightTextColor
                }
            }
        }
    }

    // The requests calendar, made afresh each time it opens.
    SheetPopup {
        isPad: root.controller.isPad
        visible: root.controller.calendar !== null
        closePolicy: Popup.NoAutoClose
        width: !parent ? 0 : root.controller.isPad ? Math.min(760, parent.width - 40) : parent.width
        height: !parent ? 0 : root.controller.isPad ? parent.height - 40 : parent.height

        Loader {
            id: calendarLoader

            function load() {
                if (root.controller.calendar)
                    calendarLoader.setSource(Qt.resolvedUrl("RequestsCalendarPage.qml"),
                        {calendar: root.controller.calendar, isPad: root.controller.isPad})
                else
                    calendarLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: calendarLoader.load()

            Connections {
                target: root.controller

                function onCalendarChanged() {
                    calendarLoader.load()
                }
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
