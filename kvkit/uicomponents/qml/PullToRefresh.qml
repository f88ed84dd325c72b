pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Pull-to-refresh for a flickable or list view, declared inside it. Pulling beyond `threshold` primes a
// refresh; letting go starts it: refresh() is emitted and the header stays at the top, `threshold` high,
// with the content below it, until finish() is called. `header` is drawn centred in the header area and
// follows `refreshState` and `refreshProgress`.
Item {
    id: root

    required property Flickable flickable
    property alias threshold: controller.threshold
    property color backgroundColor: "transparent"
    property Item header
    readonly property int refreshState: controller.state
    readonly property real refreshProgress: controller.progress
    readonly property bool loading: controller.state === RefreshController.Loading
    // How far a header's pull sign has turned: with the pull, whole once primed, none while loading.
    readonly property real headerProgress: refreshState === RefreshController.Waiting ? refreshProgress
            : refreshState === RefreshController.Primed ? 1 : 0

    signal refresh()

    function finish() {
        controller.finishRefresh()
    }

    function adoptHeader() {
        if (!header)
            return
        header.parent = headerArea
        header.anchors.centerIn = headerArea
    }

    onHeaderChanged: adoptHeader()
    Component.onCompleted: adoptHeader()

    onLoadingChanged: {
        // While loading the content rests a header's height lower.
        flickable.topMargin = loading ? threshold : 0
        // Under the finger the content stays put; its rebound on release finds the new resting place.
        if (flickable.dragging)
            return
        if (!loading) {
            // The flickable's own rebound, once the margin is gone: a list the user moved meanwhile (scrolled
            // on, or sent to a section) stays where it was taken.
            settle.stop()
            flickable.returnToBounds()
            return
        }
        settle.to = flickable.originY - threshold
        settle.restart()
    }

    NumberAnimation {
        id: settle

        target: root.flickable
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }

    RefreshController {
        id: controller

        pullDistance: -(root.flickable.contentY - root.flickable.originY)
        onRefreshRequested: root.refresh()
    }

    Rectangle {
        id: headerArea

        objectName: "refreshHeaderArea"
        // In the content's own coordinates, wherever the pull is declared: a list view keeps the items
        // declared in it beside its content, not in it.
        parent: root.flickable.contentItem
        // Just above the content; while loading, pinned to the top of the visible area. At rest it would lie
        // above the flickable, over whatever is drawn there when the flickable does not clip.
        y: root.loading ? root.flickable.contentY : root.flickable.originY - height
        visible: root.loading || root.flickable.contentY < root.flickable.originY
        width: root.flickable.width
        height: root.threshold
        color: root.backgroundColor
    }
}
