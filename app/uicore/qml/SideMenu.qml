pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The side menu behind the front: the app mark and the module rows. On tablets its first 58 points
// stay visible as an icon rail while the front rests.
Rectangle {
    id: root

    required property RevealRearViewController controller

    objectName: "sideMenu"
    color: "#FFFFFF"

    Item {
        id: header

        width: parent.width
        height: 64

        ThemeIcon {
            x: 15
            anchors.verticalCenter: parent.verticalCenter
            size: 28
            source: Theme.kvSymbol("kvLogo")
        }

        Text {
            x: 58
            anchors.verticalCenter: parent.verticalCenter
            text: "Kelvaro"
            font: Theme.font(Theme.head3, "semibold")
            color: Theme.darkBlueBackgroundColor
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#CCCCCC"
        }
    }

    function takeFocus() {
        list.forceActiveFocus()
    }

    ListView {
        id: list

        objectName: "sideMenuList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.controller.model
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Menu")

        delegate: SideMenuRow {
            width: list.width
            onTapped: root.controller.didSelectRow(index)
        }
    }

    DragHandler {
        id: swipe

        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                return;
            if (translation.x < -40)
                root.controller.swipeLeft();
            else if (translation.x > 40)
                root.controller.swipeRight();
        }
    }
}
