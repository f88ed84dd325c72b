pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The solid vertical bar in the primary colour beside a shift; the caller sets its height.
Rectangle {
    implicitWidth: 4
    implicitHeight: 32
    radius: 2
    color: Theme.sysColorPrimary
    border.width: 0.5
    border.color: Theme.sysColorPrimary
}
