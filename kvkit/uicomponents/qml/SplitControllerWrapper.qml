pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A coordinator's split on screen: the primary column beside the secondary one, one column in compact
// width as the split decides, and a presented screen over both.
Item {
    id: root

    required property SplitController splitVC
    // Below this width the split shows one column.
    property real compactWidth: 700
    property real primaryWidth: 320

    objectName: "splitView"

    Binding {
        root.splitVC.collapsed: root.width < root.compactWidth
    }

    Row {
        anchors.fill: parent

        Loader {
            id: primary

            objectName: "splitPrimary"
            visible: root.splitVC.showsPrimary
            width: !visible ? 0 : root.splitVC.showsSecondary ? root.primaryWidth : root.width
            height: parent.height
        }

        Rectangle {
            visible: primary.visible && secondary.visible
            width: visible ? 1 : 0
            height: parent.height
            color: Theme.outlineVariantLight
        }

        Loader {
            id: secondary

            objectName: "splitSecondary"
            visible: root.splitVC.showsSecondary
            width: visible ? root.width - primary.width - (primary.visible ? 1 : 0) : 0
            height: parent.height
        }
    }

    Loader {
        id: presented

        objectName: "splitPresented"
        anchors.fill: parent
        z: 1
        visible: status === Loader.Ready
    }

    function load(loader: Loader, page: url, properties: var) {
        if (String(page) === "")
            loader.source = ""
        else
            loader.setSource(page, properties)
    }

    Component.onCompleted: {
        load(primary, root.splitVC.primaryPage, root.splitVC.primaryProperties)
        load(secondary, root.splitVC.secondaryPage, root.splitVC.secondaryProperties)
        load(presented, root.splitVC.presentedPage, root.splitVC.presentedProperties)
    }

    Connections {
        target: root.splitVC

        function onPrimaryChanged() { root.load(primary, root.splitVC.primaryPage, root.splitVC.primaryProperties) }
        function onSecondaryChanged() {
            root.load(secondary, root.splitVC.secondaryPage, root.splitVC.secondaryProperties)
        }
        function onPresentedChanged() {
            root.load(presented, root.splitVC.presentedPage, root.splitVC.presentedProperties)
        }
    }
}
