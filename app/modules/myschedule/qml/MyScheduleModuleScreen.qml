pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.MySchedule

// The schedule module inside its front: the coordinator's navigation stack, whose first screen is the
// container, the bell in the front's bar, and whatever the coordinator presents over the module.
ModuleScreen {
    id: root

    required property NavigationController navigationController
    required property MyScheduleContainerViewModel viewModel
    required property MyScheduleCoordinator coordinator

    objectName: "myScheduleModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: moduleController

    KVModuleViewController {
        id: moduleController

        revealFrontViewController: root.revealFrontViewController
        moduleTitle: root.viewModel.title
    }

    // The store-aware title stands in the centre of the toolbar, in place of the front's. Its model also
    // follows the schedule's bus, so "Switch Stores" on a shift in another store opens the same sheet.
    centreTitle: storeTitle

    NavigationTitleView {
        id: storeTitle

        anchors.centerIn: parent
        title: root.viewModel.title
        viewModel: root.viewModel.selectStoreViewModel
        spinnerPresenter: root.viewModel.selectStoreSpinner
        isPad: root.viewModel.isPad
    }

    rightBarItems: [
        Item {
            objectName: "broadcastMessagesBell"
            width: 40
            height: 40
            visible: root.viewModel.bellVisible

            // The bell's parts are made once there are messages: the module opens before they load.
            Repeater {
                model: root.viewModel.bellVisible ? 1 : 0

                delegate: Item {
                    width: 40
                    height: 40

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: bellTap.down ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
                    }
                    ThemeIcon {
                        anchors.centerIn: parent
                        size: 22
                        source: Theme.tinted(Theme.symbol("bell.fill"), "white")
                    }
                    // The unread dot.
                    Rectangle {
                        x: parent.width / 2 + 3
                        y: 8
                        width: 9
                        height: 9
                        radius: 4.5
                        color: Theme.sysColorWarning
                        border.color: Theme.brandColor
                        border.width: 1.5
                        visible: root.viewModel.hasUnreadMessages
                    }
                    PlainButton {
                        id: bellTap

                        anchors.fill: parent
                        // Under the other children, so a control among them still takes its own taps.
                        z: -1
                        text: qsTr("Store messages")
                        onClicked: root.viewModel.bellTapped()
                    }
                }
            }
        }
    ]

    NavigationStackView {
        anchors.fill: parent
        navigationController: root.navigationController
        // Qt Quick hands a press the presented screen took on to the handlers beneath it: while a
        // screen is presented, the module's own screens take no touch.
        enabled: !presented.visible
    }

    Loader {
        id: presented

        objectName: "myScheduleModal"
        anchors.fill: parent
        z: 5
        visible: status === Loader.Ready

        function reload() {
            if (String(root.coordinator.presentedPage) === "")
                presented.source = ""
            else
                presented.setSource(root.coordinator.presentedPage, root.coordinator.presentedProperties)
        }

        Component.onCompleted: reload()

        Connections {
            target: root.coordinator

            function onPresentedChanged() { presented.reload() }
        }
    }
}
