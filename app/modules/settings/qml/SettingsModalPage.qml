pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// The settings' modal in the app window's sheet: the profile and login-details editors, and the screens they
// open pushed inside it (the security-question chooser).
Rectangle {
    id: root

    required property NavigationController navigationController
    // The sheet's size on a tablet, read by the window as the page is presented.
    property size sheetSize

    objectName: "settingsModal"
    color: "white"

    NavigationStackView {
        anchors.fill: parent
        navigationController: root.navigationController
    }
}
