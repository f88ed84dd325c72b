pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A vertical scroll view the user pulls down to refresh. Pulling beyond `threshold` primes a refresh;
// letting go starts it: refresh() is emitted and the header stays at the top, `threshold` high, with the
// content below it, until the screen calls finishRefresh(). `header` is drawn centred in the header area
// and follows `refreshState` and `refreshProgress`.
Flickable {
    id: root

    property alias threshold: controller.threshold
    property bool showsIndicators: true
    property color loadingViewBackgroundColor: "transparent"
    property Item header
    readonly property int refreshState: controller.state
    readonly property real refreshProgress: controller.progress
    readonly property bool loading: controller.state === RefreshController.Loading
    default property alias content: column.data

    signal refresh()

    function finishRefresh() {
        controller.finishRefresh()
    }

    objectName: "refreshableScrollView"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    // While loading the content rests a header's height lower.
    topMargin: loading ? threshold : 0
    onLoadingChanged: {
        // Under the finger the list stays put; its rebound on release finds the new resting place.
        if (dragging)
            return
        settle.to = loading ? -threshold : originY
        settle.restart()
    }

    NumberAnimation {
        id: settle

        target: root
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }

    ScrollIndicator.vertical: ScrollIndicator { visible: root.showsIndicators }

    RefreshController {
        id: controller

        pullDistance: -(root.contentY - root.originY)
        onRefreshRequested: root.refresh()
    }

    Rectangle {
        id: headerArea

        objectName: "refreshHeaderArea"
        // Just above the content; while loading, pinned to the top of the visible area.
        y: root.loading ? root.contentY : -height
        width: root.width
        height: root.threshold
        color: root.loadingViewBackgroundColor
    }

    function adoptHeader() {
        if (!header)
            return
        header.parent = headerArea
        header.anchors.centerIn = headerArea
    }

    onHeaderChanged: adoptHeader()
    Component.onCompleted: adoptHeader()

    Column {
        id: column

        width: root.width
    }
}
