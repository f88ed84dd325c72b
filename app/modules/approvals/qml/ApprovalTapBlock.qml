pragma ComponentBehavior: Bound
import QtQuick

// A column of lines that takes its taps as one block (so no tap falls through to what lies beneath).
Item {
    id: root

    default property alias content: column.data

    signal clicked()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
