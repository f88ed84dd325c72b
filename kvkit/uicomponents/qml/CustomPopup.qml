pragma ComponentBehavior: Bound
import QtQuick

// Content with the `popup` item over its centre while `isShow`. The pop-up is made once, with the
// container; it brings its own dimming and background.
Item {
    id: root

    default property alias content: holder.data
    property bool isShow: false
    property Item popup

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder

        anchors.fill: parent
    }

    Item {
        id: popupHolder

        objectName: "customPopup"
        anchors.fill: parent
        z: 1
        visible: root.isShow
    }

    function adoptPopup() {
        if (!popup)
            return
        popup.parent = popupHolder
        popup.anchors.centerIn = popupHolder
    }

    onPopupChanged: adoptPopup()
    Component.onCompleted: adoptPopup()
}
