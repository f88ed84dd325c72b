pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A vertical scroll view of a column the user pulls down to refresh (see PullToRefresh); the screen calls
// finishRefresh() when its refresh ends. A long list of rows is a ListView with its own PullToRefresh, so
// only the rows in sight are made.
Flickable {
    id: root

    property alias threshold: pull.threshold
    property bool showsIndicators: true
    property alias loadingViewBackgroundColor: pull.backgroundColor
    property alias header: pull.header
    readonly property alias refreshState: pull.refreshState
    readonly property alias refreshProgress: pull.refreshProgress
    readonly property alias loading: pull.loading
    readonly property alias headerProgress: pull.headerProgress
    default property alias content: column.data

    signal refresh()

    function finishRefresh() {
        pull.finish()
    }

    objectName: "refreshableScrollView"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds

    ScrollIndicator.vertical: ScrollIndicator { visible: root.showsIndicators }

    PullToRefresh {
        id: pull

        flickable: root
        onRefresh: root.refresh()
    }

    Column {
        id: column

        width: root.width
    }
}
