pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.Login

// The activity layer's spinner. A file of its own so that the page makes it only once the launch splash has
// been drawn: the Basic style's spinner brings the style's implementation plugin, loaded and registered on
// first use, which nothing else of the first frame needs.
BusyIndicator {
    id: root

    required property AuthenticationViewController controller

    objectName: "loginBusyIndicator"
    running: root.controller.busy
    width: 48
    height: 48
}
