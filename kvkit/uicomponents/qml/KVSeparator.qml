pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window

// The line under a list row: a hairline, half a point on a screen of more than one pixel a point, one point
// otherwise.
Rectangle {
    objectName: "kvSeparator"
    implicitWidth: 100
    implicitHeight: Screen.devicePixelRatio > 1 ? 0.5 : 1
    height: implicitHeight
}
