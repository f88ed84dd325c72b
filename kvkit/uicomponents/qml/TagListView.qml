pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Tags flowed over lines: two points between tags, eight between lines.
TagLayout {
    id: root

    // The tags (kv::Tag values, e.g. Tags.notStartedTag), in display order.
    property var tags: []

    objectName: "tagListView"
    horizaontalSpacing: 2
    verticalSpacing: 8

    Repeater {
        model: root.tags

        delegate: TagView {
            required property var modelData

            tag: modelData
        }
    }
}
