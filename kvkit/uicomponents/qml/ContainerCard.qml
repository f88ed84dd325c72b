pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The card of the newer screens: white, rounded by the container radius, a one-point light outline and a
// soft two-layer shadow, its content padded by 16 points. Each decoration can be left off.
Item {
    id: root

    default property alias content: holder.data
    property bool bordered: true
    property bool shadowed: true
    property real padding: Theme.containerPadding
    property color color: "white"
    property real radius: Theme.containerRadius

    objectName: "containerCard"
    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    // Two shadow layers: a close one and a wider, lighter one, both a point below the card.
    Rectangle {
        visible: root.shadowed
        x: -1.5
        y: 1 - 1.5
        width: root.width + 3
        height: root.height + 3
        radius: root.radius + 1.5
        color: Qt.rgba(0, 0, 0, 0.04)
        antialiasing: true
    }
    Rectangle {
        visible: root.shadowed
        x: -0.5
        y: 1 - 0.5
        width: root.width + 1
        height: root.height + 1
        radius: root.radius + 0.5
        color: Qt.rgba(0, 0, 0, 0.08)
        antialiasing: true
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
        border.width: root.bordered ? 1 : 0
        border.color: Theme.outlineVariantLight
        antialiasing: true
    }

    Item {
        id: holder

        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }
}
