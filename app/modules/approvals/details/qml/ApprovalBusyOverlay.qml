pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// Covers the screen while its request runs: a spinner, and no touch reaches what lies beneath.
Item {
    id: root

    property bool busy

    objectName: "approvalBusyOverlay"
    visible: root.busy

    MouseArea {
        anchors.fill: parent
        preventStealing: true
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: root.busy
    }
}
