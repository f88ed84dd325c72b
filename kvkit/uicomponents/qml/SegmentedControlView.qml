pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// Titled segments on a grey track; the selected one is raised on a white card. A tap emits itemTapped()
// (also for the segment already selected) and leaves the segment's value in `selectedItem`: an owner that
// binds `selectedItem` to its model and writes the model in itemTapped keeps its binding.
Rectangle {
    id: root

    property list<SegmentedControlItem> items
    property int selectedItem
    property real cornerRadius: 8

    signal itemTapped(int value)

    objectName: "segmentedControl"
    implicitWidth: 320
    implicitHeight: 36
    radius: cornerRadius
    // The platform's fifth system grey.
    color: "#E5E5EA"
    antialiasing: true

    Row {
        anchors.fill: parent

        Repeater {
            model: root.items

            // Page tabs, not buttons with another role: this Qt gives a control the role of its type
            // whatever the page sets. The selection is the control's, so the tab is not checkable.
            delegate: T.TabButton {
                id: segment

                required property SegmentedControlItem modelData
                required property int index
                readonly property bool selected: modelData.isSelectedBy(root.selectedItem)

                function choose() {
                    if (!segment.enabled)
                        return
                    const value = segment.modelData.asociatedId
                    // The owner answers first: one that keeps the selection in its model writes it there and
                    // its binding brings it here. Writing the property over a binding would cut it, and the
                    // control would no longer follow the owner's later changes.
                    root.itemTapped(value)
                    if (root.selectedItem !== value)
                        root.selectedItem = value
                }

                objectName: "segment_" + index
                width: root.width / Math.max(1, root.items.length)
                height: root.height
                padding: 0
                checkable: false
                focusPolicy: Qt.StrongFocus
                hoverEnabled: false
                text: qsTranslate("Localizable", segment.modelData.title)
                Accessible.name: segment.text
                Accessible.selected: segment.selected
                // A page tab has no press action of its own on this Qt.
                Accessible.onPressAction: if (segment.TapGuard.reachable()) segment.choose()
                Keys.onReturnPressed: segment.choose()
                Keys.onEnterPressed: segment.choose()
                onClicked: segment.choose()

                background: Rectangle {
                    color: "transparent"
                    radius: root.cornerRadius
                    visible: segment.visualFocus
                    border.width: 2
                    border.color: Theme.brandColor
                    z: 1
                }

                // The raised card: white, a point in from the edges, with the kit's two-layer card shadow.
                ContainerCard {
                    objectName: "raisedSegment_" + segment.index
                    visible: segment.selected
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: root.cornerRadius
                    bordered: false
                    padding: 0
                }

                Row {
                    anchors.centerIn: parent
                    spacing: 2

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Localizable", segment.modelData.title)
                        objectName: "segmentTitle_" + segment.index
                        // No colour of its own: the primary text colour, as the other plain texts.
                        font: Theme.font(Theme.body3, segment.selected ? "semibold" : "regular")
                    }
                    BadgeView {
                        anchors.verticalCenter: parent.verticalCenter
                        value: segment.modelData.badge
                    }
                }

            }
        }
    }
}
