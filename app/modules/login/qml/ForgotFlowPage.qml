pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A recovery flow presented over the login screen: its coordinator's navigation stack.
Item {
    id: root

    required property NavigationController navigationController
    property bool isPad: false
    // Presented over the whole screen, on a tablet too.
    property bool fullScreen: true

    objectName: "forgotFlowPage"

    NavigationStackView {
        anchors.fill: parent
        navigationController: root.navigationController
    }
}
