pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// A column of lines that takes its taps as one block (so no tap falls through to what lies beneath): one
// button, read out as the lines it shows.
T.AbstractButton {
    id: root

    default property alias content: column.data

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.spokenText(column)

    function spokenText(item: Item): string {
        let lines = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.visible && child.text !== undefined && child.text.length > 0)
                lines.push(child.text)
        }
        return lines.join(", ")
    }

    background: Rectangle {
        color: root.visualFocus ? Qt.rgba(0.05, 0.64, 0.82, 0.12) : "transparent"
    }

    Column {
        id: column

        width: root.width
    }
}
