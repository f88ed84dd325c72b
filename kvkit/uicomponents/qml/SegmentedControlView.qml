pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// Titled segments on a grey track; the selected one is raised on a white card. A tap writes the segment's
// value to `selectedItem` and emits itemTapped() (also for the segment already selected).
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
                    root.selectedItem = segment.modelData.asociatedId
                    root.itemTapped(segment.modelData.asociatedId)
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
                Accessible.onPressAction: segment.choose()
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

                // The raised card: two soft shadows under a white rounded rectangle, a point in from the edges.
                Rectangle {
                    visible: segment.selected
                    x: 1
                    y: 2
                    width: parent.width - 2
                    height: parent.height - 2
                    radius: root.cornerRadius
                    color: Qt.rgba(0, 0, 0, 0.12)
                }
                Rectangle {
                    visible: segment.selected
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: root.cornerRadius
                    color: "white"
                    antialiasing: true
                }

                Row {
                    anchors.centerIn: parent
                    spacing: 2

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Localizable", segment.modelData.title)
                        font: Theme.font(Theme.body3, segment.selected ? "semibold" : "regular")
                        color: Theme.sysColorOnSurface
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
