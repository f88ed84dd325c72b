pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// Shows the alert on screen of an AlertPresenter over the whole window, above every sheet and pop-up
// (an alert raised while a sheet is open belongs over it, whoever raised it). Touches below are blocked
// while it shows. It shows only while the place it is declared in shows, and one view shows a presenter
// that several views share (see AlertLayers).
Item {
    id: root

    required property AlertPresenter presenter
    readonly property bool shown: root.presenter !== null && root.presenter.visible
    // The presenter has an alert and this view's place is on screen.
    readonly property bool wanted: root.shown && root.visible

    objectName: "alertViewHost"
    anchors.fill: parent

    onWantedChanged: AlertLayers.want(layer, root.presenter, root.wanted)
    onPresenterChanged: AlertLayers.want(layer, root.presenter, root.wanted)
    Component.onCompleted: AlertLayers.want(layer, root.presenter, root.wanted)

    // What the alert covers (everything else of the window, the sheets and pop-ups among it) takes no
    // touch while an alert shows: Qt Quick hands a press the alert took on to the pointer handlers beneath
    // it. Each covered item gets one binding of its `enabled` to false, which gives back its own binding
    // once no alert shows.
    function coverSiblings() {
        if (!layer.visible || !layer.parent)
            return
        const covered = layer.parent.children
        for (let i = 0; i < covered.length; ++i) {
            const sibling = covered[i]
            if (sibling === layer || sibling.objectName === "alertView" || !AlertLayers.claimCover(sibling, layer))
                continue
            disabler.createObject(layer, {target: sibling})
        }
    }

    Component {
        id: disabler

        Binding {
            property: "enabled"
            value: false
            when: AlertLayers.showing > 0
            restoreMode: Binding.RestoreBindingOrValue
        }
    }

    Connections {
        target: AlertLayers

        function onCoversReleased() {
            root.coverSiblings()
        }
    }

    // The window's top layer: above the overlay that holds the sheets and pop-ups.
    Item {
        id: layer

        objectName: "alertView"
        parent: root.Window.contentItem ? root.Window.contentItem : root
        anchors.fill: parent
        z: T.Overlay.overlay ? T.Overlay.overlay.z + 1 : 1000
        visible: root.wanted && AlertLayers.revision >= 0 && AlertLayers.owner(root.presenter) === layer
        onVisibleChanged: {
            AlertLayers.setShowing(layer, layer.visible)
            root.coverSiblings()
        }

        Rectangle {
            anchors.fill: parent
            color: Theme.dimColor

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onWheel: wheel => wheel.accepted = true
            }
        }

        // Made when the first alert shows, then kept.
        KeptLoader {
            anchors.centerIn: parent
            wanted: layer.visible
            Component.onCompleted: setSource("AlertCard.qml", {view: root, area: layer})
        }
    }
}
