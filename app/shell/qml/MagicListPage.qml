pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The signed-in scene: the side-menu shell with the module front, over the login screen.
Item {
    id: root

    required property RevealRearViewController sideMenu
    required property AlertPresenter alertPresenter

    objectName: "magicListPage"

    RevealShell {
        anchors.fill: parent
        sideMenu: root.sideMenu
        alertPresenter: root.alertPresenter
    }
}
