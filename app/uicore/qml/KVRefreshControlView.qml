pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The older lists' pull to refresh, declared inside the list: behind the rows it shows, in the gap the pull
// opens above them, an arrow that turns between 16 and 60 points of pull and the last update. A finger that
// lifts with the list pulled 60 points or more asks for a reload (refresh()); the screen reloads and sets the
// new `updatedDate`. It draws nothing while the reload runs.
Item {
    id: root

    required property Flickable flickable
    // Invalid: no update to show.
    property alias updatedDate: control.updatedDate
    readonly property alias control: control

    signal refresh()

    // The last offset seen, and the jump back to the top in one step that no finger makes.
    property real lastOffset: 0
    readonly property real springBack: 16
    property bool sprungBack: false

    KVRefreshControl {
        id: control

        onValueChanged: root.refresh()
    }

    // The offset of the list's content, against its top at rest (the content inset counts as pull room).
    function contentOffset(): real {
        return root.flickable.contentY - root.flickable.originY
    }

    Component.onCompleted: control.layoutInParent(contentOffset())

    Connections {
        target: root.flickable

        function onContentYChanged() {
            const offset = root.contentOffset()
            // A list view that guesses its length anew as it lets go of rows puts a pulled list back at its top
            // under a finger that has not moved: that is no pull of the user's, the pull they made still counts.
            if (root.flickable.dragging && offset >= 0 && (root.sprungBack || root.lastOffset < -root.springBack)) {
                root.sprungBack = true
                root.lastOffset = offset
                return
            }
            root.sprungBack = false
            root.lastOffset = offset
            control.didScrollToPosition(offset)
        }
        function onOriginYChanged() {
            control.didScrollToPosition(root.contentOffset())
        }
        function onDragEnded() {
            control.didEndDrag()
            root.sprungBack = false
        }
    }

    Rectangle {
        id: gap

        objectName: "refreshControl"
        // In the list's content, behind its rows: a list view keeps the items declared in it beside its
        // content, not in it.
        parent: root.flickable.contentItem
        z: -1
        x: 0
        // The top of the visible area down to the top of the rows: only the opened gap shows.
        y: root.flickable.contentY
        width: root.flickable.width
        height: Math.max(0, root.flickable.originY - root.flickable.contentY)
        visible: control.visible && height > 0
        clip: true
        color: "#F4F4F4"

        ThemeIcon {
            objectName: "refreshControlArrow"
            x: (parent.width - 22) / 2
            y: 10
            size: 22
            source: Theme.tinted(Theme.image("icon-pull-refresh"), Theme.lightTextColor)
            rotation: control.arrowRotation * 180 / Math.PI
        }

        Text {
            objectName: "refreshControlUpdated"
            x: (parent.width - width) / 2
            y: 39
            width: Math.ceil(implicitWidth)
            height: 14
            text: control.updatedText
            font: Theme.font(Theme.body4, "regular")
            color: "#666666"
        }
    }
}
