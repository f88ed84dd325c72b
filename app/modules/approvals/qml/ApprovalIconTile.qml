pragma ComponentBehavior: Bound
import QtQuick

// The black tile of an approval's kind, with its 20-point gray icon.
Rectangle {
    id: root

    required property string icon
    property real side: 44

    width: root.side
    height: root.side
    radius: 2
    color: "black"

    Image {
        anchors.centerIn: parent
        width: 20
        height: 20
        sourceSize.width: 40
        sourceSize.height: 40
        source: root.icon.length > 0 ? Qt.resolvedUrl("icons/" + root.icon + ".svg") : ""
    }
}
