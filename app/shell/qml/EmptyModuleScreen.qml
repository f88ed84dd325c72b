pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The front of a module whose screens are not part of this version: the module's title stays in the
// front's bar above, and this says plainly that there is nothing to show here yet.
ModuleScreen {
    id: root

    objectName: "emptyModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: moduleController

    // Still a module screen of the shell: its title is the menu entry's, and it takes part in the
    // landing module's first load like any other.
    KVModuleViewController {
        id: moduleController

        revealFrontViewController: root.revealFrontViewController
        moduleTitle: root.revealFrontViewController.menuTitle
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 320)
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.rgba(Theme.brandColor.r, Theme.brandColor.g, Theme.brandColor.b, 0.12)

            Text {
                anchors.centerIn: parent
                text: "…"
                color: Theme.brandColor
                font: Theme.font(Theme.head1, "bold")
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Nothing to show here yet")
            color: Theme.darkTextColor
            font: Theme.font(Theme.head4, "semibold")
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("This part of the app is not available in this version.")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }
}
