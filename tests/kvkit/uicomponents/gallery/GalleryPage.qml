import QtQuick
import Kelvaro.UIComponents

// The frame of a gallery page: the module bar on top and the page's content on the screens' light
// surface below it.
Rectangle {
    id: root

    property bool isPad: false
    property string title
    property Item toolbarTitle
    default property alias content: body.data
    readonly property real margin: isPad ? 24 : 16

    color: Theme.sysColorSurfaceContainerLow

    Rectangle {
        id: bar

        width: parent.width
        height: 56
        color: Theme.brandColor
        z: 1

        ThemeIcon {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            source: Theme.image("ios7-icon-nav-list-white")
        }
        Text {
            anchors.centerIn: parent
            visible: root.toolbarTitle === null
            text: root.title
            font: Theme.font(Theme.head4, "semibold")
            color: "white"
        }
        Item {
            id: titleHolder

            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
            data: root.toolbarTitle ? [root.toolbarTitle] : []
        }
    }

    Item {
        id: body

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
