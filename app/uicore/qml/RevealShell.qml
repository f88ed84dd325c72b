pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The signed-in app: the side menu behind, the module front on top sliding to reveal it, and the
// alerts above everything.
Item {
    id: root

    required property RevealRearViewController sideMenu
    required property AlertPresenter alertPresenter
    readonly property RevealContainer container: sideMenu.revealViewController
    readonly property Item frontItem: fronts.count > 0 ? fronts.itemAt(0) : null
    // A module screen presents over the whole shell: the menu and the front take no touch meanwhile.
    readonly property bool presenting: presentationHost.visibleChildren.length > 0

    // The front asks for the store chooser; the app shows it and reports the choice to the front.
    signal storeChooserRequested(RevealFrontViewController front, bool asPopover, real popoverWidth, real popoverHeight)

    objectName: "revealShell"
    clip: true
    ViewLifecycle.controller: root.sideMenu

    // The menu and the front, hidden from a screen reader while a pop-up or a sheet covers them.
    CoverableLayer {
        objectName: "shellCover"
        anchors.fill: parent
        covered: root.presenting || ModalLayers.depth > 0

        SideMenu {
            id: rear

            enabled: !root.presenting && ModalLayers.depth === 0
            // A phone's resting front covers the whole menu: hidden, a screen reader and Tab skip it too.
            visible: root.container.rearRevealWidth > 0 || root.container.moving
                     || root.container.position !== RevealContainer.Resting
            // As wide as the front's open offset: the whole menu shows when it is open.
            width: root.container.rearRevealWidth + root.container.rearOverdraw
            height: parent.height
            controller: root.sideMenu
        }

        Item {
            id: frontLayer

            objectName: "frontLayer"
            // Under a module's sheet the front takes no touch (see ModalLayers).
            enabled: !root.presenting && ModalLayers.depth === 0
            x: root.container.frontOffset
            width: root.width - root.container.rearRevealWidth
            height: parent.height

            // The front is opaque: a press on it that none of its items takes stops here, short of the menu.
            MouseArea {
                objectName: "frontTouchShield"
                anchors.fill: parent
            }

            Behavior on x {
                enabled: root.container.animated
                NumberAnimation {
                    duration: 250
                    easing.type: Easing.OutCubic
                    onRunningChanged: {
                        if (!running)
                            root.container.finishMove();
                    }
                }
            }

            // The shadow along the front's leading edge.
            Rectangle {
                x: -width
                width: 6 + root.container.frontShadowRadius
                height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.18) }
                }
            }

            // One module front per front controller: opening another module builds its front and screen anew, on the
            // turn after the container took the front (its shownFront), once the front has started to slide.
            Repeater {
                id: fronts

                model: root.container.shownFront ? [root.container.shownFront] : []

                delegate: ModuleFront {
                    required property RevealFrontViewController modelData

                    width: frontLayer.width
                    height: frontLayer.height
                    revealFrontViewController: modelData
                }
            }

            Connections {
                target: root.container.front
                ignoreUnknownSignals: true
                function onStoreChooserRequested(asPopover: bool, popoverWidth: real, popoverHeight: real) {
                    root.storeChooserRequested(root.container.front, asPopover, popoverWidth, popoverHeight);
                }
            }
        }
    }

    // The menu, once open, takes the keyboard's and the screen reader's focus.
    Connections {
        target: root.container
        function onPositionChanged() {
            if (root.container.position === RevealContainer.Open)
                rear.takeFocus()
        }
    }

    // What a module screen presents over the whole shell; the alerts stay above it.
    Item {
        id: presentationHost

        objectName: "shellPresentationHost"
        anchors.fill: parent
        Component.onCompleted: root.container.presentationHost = presentationHost
    }

    AlertView {
        presenter: root.alertPresenter
    }
}
