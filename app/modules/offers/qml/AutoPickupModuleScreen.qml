pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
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

    readonly property bool covered: root.viewModel.detailShown || root.viewModel.formShown
        || root.viewModel.createMenuShown

    Component.onCompleted: root.viewModel.load(2)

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

    AutoPickupCalendarView {
        anchors.top: segmentBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.viewModel.isPad && root.viewModel.segment === 0
        enabled: !root.covered
        viewModel: root.viewModel
    }

    AutoPickupListView {
        anchors.top: segmentBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.viewModel.isPad || root.viewModel.segment === 1
        enabled: !root.covered
        viewModel: root.viewModel
    }

    Basic.RoundButton {
        objectName: "autoPickupAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 56
        height: 56
        enabled: !root.covered
        text: "+"
        font: Theme.font(Theme.head3, "semibold")
        palette.button: Theme.brandColor
        palette.buttonText: "white"
        onClicked: root.viewModel.openCreateMenu()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.viewModel.loadRequest.busy || root.viewModel.writeRequest.busy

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

            Text {
                width: parent.width
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "CreateAutoPickupRelease")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }
            Repeater {
                model: [qsTranslate("Localizable", "CreateAutoPickup"), qsTranslate("Localizable", "CreateAutoRelease"),
                    qsTranslate("Localizable", "Cancel")]

                delegate: Rectangle {
                    id: entry

                    required property string modelData
                    required property int index

                    objectName: "autoPickupCreateItem_" + entry.index
                    width: menu.width
                    height: 44
                    color: entryTap.pressed ? Theme.selectedRowColor : "white"

                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData
                        font: Theme.font(Theme.body1, entry.index === 2 ? "semibold" : "regular")
                        color: Theme.brandColor
                    }
                    MouseArea {
                        id: entryTap

                        anchors.fill: parent
                        onClicked: {
                            if (entry.index === 2)
                                root.viewModel.closeCreateMenu()
                            else
                                root.viewModel.openCreate(entry.index === 0)
                        }
                    }
                }
            }
        }
    }

    SheetPopup {
        isPad: root.viewModel.isPad
        visible: root.viewModel.detailShown
        onDismissed: root.viewModel.closeDetail()

        AutoPickupDetailView {
            anchors.fill: parent
            viewModel: root.viewModel
        }
    }

    SheetPopup {
        isPad: root.viewModel.isPad
        visible: root.viewModel.formShown
        onDismissed: root.viewModel.cancelCreate()

        AutoPickupFormView {
            anchors.fill: parent
            viewModel: root.viewModel
        }
    }

    // An open sheet shows the alerts itself, over its own content.
    AlertView {
        presenter: root.viewModel.detailShown || root.viewModel.formShown ? null : root.viewModel.alerts
    }
}
