pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Offers

// The employee's auto pick-up and release rules inside the module front: the error bar of a failed or
// stale load, then on tablets a month calendar or the list, on phones the list; the add button offers a
// pick-up or a release, a rule opens its details, the form makes rules for one day.
ModuleScreen {
    id: root

    required property AutoPickupViewModel viewModel

    objectName: "autoPickupModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    readonly property bool covered: root.viewModel.detail.detailInSheet || root.viewModel.form.formShown
        || root.viewModel.createMenuShown || root.viewModel.shiftDetail.shown
    readonly property bool listShown: !root.viewModel.isPad || root.viewModel.segment === 1
    readonly property AutoPickupListController list: root.viewModel.list

    // The list's Edit, and Done while rows are chosen.
    rightBarItems: [
        KVButton {
            id: editButton

            objectName: "autoPickupEditButton"
            visible: root.listShown
            enabled: !root.covered && (root.list.canEdit || root.list.editing)
            text: root.list.editing ? qsTranslate("Localizable", "Done") : qsTranslate("Localizable", "Edit")
            onClicked: root.list.editing = !root.list.editing

            contentItem: Text {
                text: editButton.text
                opacity: editButton.enabled ? 1 : 0.5
                color: "white"
                font: Theme.font(Theme.body1, "regular")
                verticalAlignment: Text.AlignVCenter
            }
            background: Item {}
        }
    ]

    Component.onCompleted: root.viewModel.load(2)

    // The front's bar takes the module's title from its controller.
    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }
    // A tablet's list gestures move the rule's details beside it.
    Binding {
        target: root.viewModel
        property: "masterDetailContainer"
        value: root.viewModel.isPad ? masterDetail.revealViewController : null
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: errorBar

        objectName: "autoPickupErrorBar"
        width: parent.width
        height: root.viewModel.showsLoadError ? 42 : 0
        visible: height > 0
        color: "#CC0000"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.viewModel.loadErrorText
            font: Theme.font(Theme.body2, "regular")
            color: "white"
        }
    }

    Rectangle {
        id: segmentBar

        anchors.top: errorBar.bottom
        width: parent.width
        height: root.viewModel.isPad ? 52 : 0
        visible: root.viewModel.isPad
        color: "white"

        SegmentedControlView {
            objectName: "autoPickupSegments"
            anchors.centerIn: parent
            width: 320
            height: 32
            enabled: !root.covered
            selectedItem: root.viewModel.segment
            items: [
                SegmentedControlItem { asociatedId: 0; title: qsTranslate("Localizable", "Calendar") },
                SegmentedControlItem { asociatedId: 1; title: qsTranslate("Localizable", "List") }
            ]
            onItemTapped: value => root.viewModel.segment = value
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    // Made only on a tablet: a phone makes none of the calendar's months and days.
    Repeater {
        model: root.viewModel.isPad ? 1 : 0

        delegate: AutoPickupCalendarView {
            y: segmentBar.y + segmentBar.height
            width: root.width
            height: root.height - y
            // The segments cross-dissolve.
            opacity: root.viewModel.segment === 0 ? 1 : 0
            visible: opacity > 0
            enabled: !root.covered && root.viewModel.segment === 0
            viewModel: root.viewModel

            Behavior on opacity {
                NumberAnimation { duration: 500 }
            }
        }
    }

    // A tablet's list beside the rule's details, which slide aside as the list widens and back when either is
    // tapped. Shown with the list's segment only: the calendar takes its own taps.
    MasterDetailContainer {
        id: masterDetail

        objectName: "autoPickupMasterDetail"
        y: segmentBar.y + segmentBar.height
        width: root.width
        height: root.height - y
        visible: root.viewModel.isPad && listPane.opacity > 0
        enabled: !root.covered && root.listShown
        onMasterTapped: root.viewModel.masterViewTapped()
        onDetailTapped: root.viewModel.detailTapped()
    }

    Item {
        id: listArea

        parent: root.viewModel.isPad ? masterDetail.masterArea : root
        y: root.viewModel.isPad ? 0 : segmentBar.y + segmentBar.height
        width: parent.width
        height: parent.height - y

        AutoPickupListView {
            id: listPane

            anchors.top: parent.top
            anchors.bottom: editBar.top
            width: parent.width
            opacity: root.listShown ? 1 : 0
            visible: opacity > 0
            enabled: !root.covered && root.listShown
            viewModel: root.viewModel

            Behavior on opacity {
                enabled: root.viewModel.isPad

                NumberAnimation { duration: 500 }
            }
        }

        // Editing mode: the chosen rows' Delete.
        Rectangle {
            id: editBar

            anchors.bottom: parent.bottom
            width: parent.width
            height: root.listShown && root.list.editing ? 52 : 0
            visible: height > 0
            color: "white"

            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
            KVButton {
                id: deleteChosen

                objectName: "autoPickupDeleteChosen"
                anchors.centerIn: parent
                enabled: root.list.canDeleteChosen && !root.list.deleteRequest.busy
                text: qsTranslate("Localizable", "Delete")
                onClicked: root.list.askDeleteChosen()

                contentItem: Text {
                    text: deleteChosen.text
                    opacity: deleteChosen.enabled ? 1 : 0.4
                    color: Theme.redBackgroundColor
                    font: Theme.font(Theme.body1, "semibold")
                }
                background: Item {}
            }
        }
    }

    // A tablet's list keeps the rule's details beside it; a phone makes none of it.
    Repeater {
        parent: masterDetail.detailArea
        model: root.viewModel.isPad ? 1 : 0

        delegate: Rectangle {
            width: masterDetail.detailArea.width
            height: masterDetail.detailArea.height
            opacity: root.viewModel.segment === 1 ? 1 : 0
            visible: opacity > 0
            color: Theme.lightGrayBackgroundColor

            Behavior on opacity {
                NumberAnimation { duration: 500 }
            }

            KVDivider {
                width: 1
                height: parent.height
                color: Theme.outlineVariantLight
            }
            AutoPickupDetailView {
                objectName: "autoPickupDetailBeside"
                anchors.fill: parent
                anchors.leftMargin: 1
                // Fades in and out over 0.2 s.
                opacity: root.viewModel.detail.detailShown && !root.viewModel.detail.detailInSheet ? 1 : 0
                visible: opacity > 0
                enabled: !root.covered && opacity === 1
                viewModel: root.viewModel.detail
                besideList: true

                Behavior on opacity {
                    NumberAnimation { duration: 200 }
                }
            }
        }
    }

    KVRoundButton {
        objectName: "autoPickupAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 56
        height: 56
        // A phone's list drops it while editing; a tablet's stays in the container.
        visible: root.viewModel.isPad || !root.list.editing
        enabled: !root.covered
        text: "+"
        Accessible.name: qsTranslate("Localizable", "CreateAutoPickupRelease")
        font: Theme.font(Theme.head3, "semibold")
        palette.button: Theme.brandColor
        palette.buttonText: "white"
        onClicked: root.viewModel.openCreateMenu()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.viewModel.loadRequest.busy || root.viewModel.writeRequest.busy
                 || root.viewModel.form.saveRequest.busy
                 || root.list.deleteRequest.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
    }

    SheetPopup {
        objectName: "autoPickupCreateMenu"
        isPad: root.viewModel.isPad
        visible: root.viewModel.createMenuShown
        width: root.viewModel.isPad ? 320 : (parent ? parent.width : 0)
        height: menu.implicitHeight
        y: !parent ? 0 : root.viewModel.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.viewModel.closeCreateMenu()

        Column {
            id: menu

            width: parent.width

            // A tablet's popover has a title and is closed by a tap beside it; a phone's sheet has no title and
            // ends with Cancel.
            Text {
                objectName: "autoPickupCreateMenuTitle"
                width: parent.width
                height: 44
                visible: root.viewModel.isPad
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "CreateAutoPickupRelease")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }
            // Tablet: the shared popover menu, 44 points a kind.
            PopoverMenuView {
                visible: root.viewModel.isPad
                width: menu.width
                height: visible ? implicitHeight : 0
                controller: root.viewModel.createMenu
            }
            Repeater {
                model: root.viewModel.isPad ? []
                    : [qsTranslate("Localizable", "CreateAutoPickup"), qsTranslate("Localizable", "CreateAutoRelease"),
                        qsTranslate("Localizable", "Cancel")]

                delegate: KVRowButton {
                    id: entry

                    required property string modelData
                    required property int index

                    objectName: "autoPickupCreateItem_" + entry.index
                    width: menu.width
                    height: 44
                    color: "white"
                    text: entry.modelData
                    onClicked: {
                        if (entry.index === 2)
                            root.viewModel.closeCreateMenu()
                        else
                            root.viewModel.openCreate(entry.index === 0)
                    }

                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData
                        font: Theme.font(Theme.body1, entry.index === 2 ? "semibold" : "regular")
                        color: Theme.brandColor
                    }
                }
            }
        }
    }

    // This sheet's and the form's contents are made as each opens, afresh each time.
    SheetPopup {
        isPad: root.viewModel.isPad
        visible: root.viewModel.detail.detailInSheet
        onDismissed: root.viewModel.detail.closeDetail()

        Repeater {
            model: root.viewModel.detail.detailInSheet ? 1 : 0

            delegate: AutoPickupDetailView {
                anchors.fill: parent
                viewModel: root.viewModel.detail
            }
        }
    }

    // One of the employee's shifts, from its calendar marker.
    SheetPopup {
        isPad: root.viewModel.isPad
        visible: root.viewModel.shiftDetail.shown
        width: 360
        height: shiftDetail.implicitHeight
        onDismissed: root.viewModel.shiftDetail.close()

        AutoPickupShiftDetailView {
            id: shiftDetail

            width: parent.width
            detail: root.viewModel.shiftDetail
        }
    }

    SheetPopup {
        isPad: root.viewModel.isPad
        visible: root.viewModel.form.formShown
        onDismissed: root.viewModel.form.cancelCreate()

        Repeater {
            model: root.viewModel.form.formShown ? 1 : 0

            delegate: AutoPickupFormView {
                anchors.fill: parent
                form: root.viewModel.form
                alerts: root.viewModel.alerts
                isPad: root.viewModel.isPad
            }
        }
    }

    // An open sheet shows the alerts itself, over its own content.
    AlertView {
        presenter: root.viewModel.detail.detailInSheet || root.viewModel.form.formShown ? null : root.viewModel.alerts
    }
}
