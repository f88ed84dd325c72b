pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Content with the no-connection banner above it while the network cannot be reached.
Item {
    id: root

    default property alias content: holder.data
    property bool isReachable: true

    implicitWidth: holder.childrenRect.width
    implicitHeight: (banner.visible ? banner.height : 0) + holder.childrenRect.height

    NoConnectionView {
        id: banner

        width: parent.width
        visible: !root.isReachable
    }

    Item {
        id: holder

        y: banner.visible ? banner.height : 0
        width: parent.width
        height: parent.height - y
    }
}
