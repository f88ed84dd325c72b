pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The older flow of tags: its lines are worked out once, when it is made, from the texts' widths in
// `tagFont` and `parentWidth`. `content` draws one tag from its `required property string modelData`,
// the tag's text, and is expected to pad the text by `padding` on each side. Lines are eight points apart
// and sit at the leading edge.
Item {
    id: root

    required property list<string> names
    required property font tagFont
    required property real padding
    required property real spacing
    required property real parentWidth
    required property Component content

    objectName: "tagLayoutView"
    implicitWidth: parentWidth
    implicitHeight: column.implicitHeight

    TagLines {
        id: lines

        names: root.names
        tagFont: root.tagFont
        padding: root.padding
        spacing: root.spacing
        parentWidth: root.parentWidth
    }

    Column {
        id: column

        spacing: 8

        Repeater {
            model: lines.elementsCountByRow

            delegate: Row {
                id: line

                required property int index
                required property int modelData

                spacing: root.spacing

                Repeater {
                    model: root.names.slice(lines.indexAt(line.index, 0), lines.indexAt(line.index, line.modelData))
                    delegate: root.content
                }
            }
        }
    }
}
