pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// The module front container: the toolbar with the menu button and title view, the tablet's load-data
// banner, the module's own screen, the refresh spinner and the dimming overlay shown while the menu
// is open.
Rectangle {
    id: root

    required property RevealFrontViewController revealFrontViewController
    readonly property RevealFrontViewController front: revealFrontViewController
    readonly property alias content: contentLoader.item
    readonly property ModuleScreen screen: contentLoader.item as ModuleScreen

    objectName: "moduleFront"
    color: "#FFFFFF"
    ViewLifecycle.controller: root.front

    // The toolbar and the module, hidden from a screen reader under the dimming of the open menu (its
    // button that closes the menu stays).
    CoverableLayer {
        anchors.fill: parent
        covered: overlay.visible

        Rectangle {
            id: toolbar

            objectName: "moduleToolbar"
            width: parent.width
            height: 56
            color: Theme.brandColor
            z: 2
            // A store switch holds the whole toolbar, so neither the menu nor a second switch starts over it;
            // a module's own sending under the spinner leaves the menu to the user.
            enabled: !root.front.switchingStore

            Item {
                id: menuButton

                objectName: "MagicMenuButton"
                width: 56
                height: parent.height
                // Hidden while the screen shows an item of its own in its place.
                visible: leftItems.implicitWidth <= 0

                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    radius: 20
                    color: menuTap.down ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
                }
                ThemeIcon {
                    anchors.centerIn: parent
                    size: 24
                    source: Theme.image("ios7-icon-nav-list-white")
                }
                PlainButton {
                    id: menuTap

                    anchors.fill: parent
                    // Under the other children, so a control among them still takes its own taps.
                    z: -1
                    text: qsTr("Menu")
                    onClicked: root.front.revealBarButtonItemAction()
                }
            }

            // The screen's own items in the menu button's place.
            Row {
                id: leftItems

                objectName: "leftBarItems"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                children: root.screen ? root.screen.leftBarItems : []
            }

            FrontTitleView {
                anchors.centerIn: parent
                width: parent.width - 2 * menuButton.width - 16
                front: root.front
                visible: !centreTitleHost.visible
            }

            // The screen's own title, when it brings one, takes the front's place.
            Item {
                id: centreTitleHost

                objectName: "screenCentreTitle"
                anchors.centerIn: parent
                width: parent.width - 2 * menuButton.width - 16
                height: parent.height
                visible: root.screen !== null && root.screen.centreTitle !== null
                children: visible ? [root.screen.centreTitle] : []
            }

            // The module's own items at the trailing end of the toolbar.
            Row {
                objectName: "rightBarItems"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                children: root.screen ? root.screen.rightBarItems : []
            }
        }

        LoadDataErrorBanner {
            id: banner

            anchors.top: toolbar.bottom
            width: parent.width
            visible: root.front.isPad && height > 0
            banner: root.front.loadDataErrorBanner
        }

        Loader {
            id: contentLoader

            objectName: "moduleContent"
            anchors.top: banner.visible ? banner.bottom : toolbar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            enabled: root.front.interactive
            // A module screen is a ModuleScreen: it gets its front as it is made.
            Component.onCompleted: setSource(root.front.contentUrl, root.front.contentProperties)
        }

        Basic.BusyIndicator {
            objectName: "frontSpinner"
            anchors.centerIn: contentLoader
            running: root.front.isRefreshing
            visible: running
            implicitWidth: 50
            implicitHeight: 50
            palette.dark: Theme.brandColor
            z: 3
        }
    }

    // A right swipe on the front opens the menu.
    DragHandler {
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        enabled: root.front.swipeToRightEnabled && !root.front.switchingStore
        onActiveChanged: {
            if (!active && translation.x > 40)
                root.front.swipeRightModuleToolbarGestureAction();
        }
    }

    Rectangle {
        id: overlay

        objectName: "disableOverlayView"
        anchors.fill: parent
        z: 10
        color: "black"
        opacity: root.front.overlayOpacity
        visible: root.front.overlayVisible || opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }

        // A tap on the dimmed front closes the menu; a screen reader finds the same as a button.
        PlainButton {
            objectName: "closeMenuButton"
            anchors.fill: parent
            text: qsTr("Close menu")
            onClicked: root.front.overlayTapped()
        }
        DragHandler {
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: {
                if (!active && translation.x < -40)
                    root.front.overlayTapped();
            }
        }
    }
}
