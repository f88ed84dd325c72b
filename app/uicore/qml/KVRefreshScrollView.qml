pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UICore

// A vertical scroll view of a column, pulled down as the older table lists are (KVRefreshControlView): the
// arrow and the last update in the gap above the content, refresh() once the finger lifts 60 points down. For
// the older screens whose content is a column rather than a list of rows. The screen reloads and sets the new
// `updatedDate`; there is nothing to finish.
Flickable {
    id: root

    // Invalid: no update to show.
    property alias updatedDate: pull.updatedDate
    property bool showsIndicators: true
    readonly property alias refreshControl: pull
    default property alias content: column.data

    signal refresh()

    objectName: "refreshScrollView"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds

    ScrollIndicator.vertical: ScrollIndicator { visible: root.showsIndicators }

    KVRefreshControlView {
        id: pull

        flickable: root
        onRefresh: root.refresh()
    }

    Column {
        id: column

        width: root.width
    }
}
