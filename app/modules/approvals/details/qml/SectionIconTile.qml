pragma ComponentBehavior: Bound
import QtQuick

// The black tile that starts a section or a header, holding the gray icon of the item's kind.
Rectangle {
    id: root

    property string icon

    implicitWidth: 44
    implicitHeight: 44
    radius: 2
    color: "black"

    Image {
        anchors.centerIn: parent
        width: 20
        height: 20
        sourceSize.width: 40
        sourceSize.height: 40
        source: "icons/" + root.icon + ".svg"
    }
}
