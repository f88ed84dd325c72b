pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A scroll view that reports its content offset: positive as the user scrolls towards the end, negative
// while the content is pulled past its start. Over both axes it measures the horizontal offset and its
// content sits at the leading edge.
Flickable {
    id: root

    property int axes: Qt.Vertical
    property bool showIndicators: true
    readonly property real contentOffset: axes === Qt.Vertical ? contentY - originY : contentX - originX
    default property alias content: holder.data

    objectName: "trackableScrollView"
    clip: true
    flickableDirection: axes === Qt.Vertical ? Flickable.VerticalFlick
                      : axes === Qt.Horizontal ? Flickable.HorizontalFlick : Flickable.HorizontalAndVerticalFlick
    contentWidth: axes === Qt.Vertical ? width : holder.childrenRect.width
    contentHeight: axes === Qt.Horizontal ? height : holder.childrenRect.height

    ScrollIndicator.vertical: ScrollIndicator { visible: root.showIndicators && root.axes !== Qt.Horizontal }
    ScrollIndicator.horizontal: ScrollIndicator { visible: root.showIndicators && root.axes !== Qt.Vertical }

    Item {
        id: holder

        width: root.contentWidth
        height: root.contentHeight
    }
}
