pragma ComponentBehavior: Bound
import QtQuick

// Covers its parent while `shown`: what waits under it takes no touch (nor wheel), under a veil of
// `veilColor` while `veiled`, with its children (a spinner) in the centre. The one way a screen holds its
// touches during a load it shows a spinner for, or under a form it lays over itself.
Item {
    id: root

    property bool shown: false
    property bool veiled: true
    property color veilColor: Qt.rgba(0, 0, 0, 0.15)
    default property alias content: centre.data

    anchors.fill: parent
    visible: root.shown

    Rectangle {
        anchors.fill: parent
        visible: root.veiled
        color: root.veilColor
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    Item {
        id: centre

        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
