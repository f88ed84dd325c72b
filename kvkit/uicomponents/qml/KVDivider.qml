pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A one-point line between card sections.
Rectangle {
    objectName: "kvDivider"
    implicitWidth: 100
    implicitHeight: 1
    color: Theme.outlineVariant
}
