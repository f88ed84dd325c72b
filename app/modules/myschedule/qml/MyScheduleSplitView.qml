pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The tablet's split of list and details, each column half of the width.
Item {
    id: root

    required property SplitController splitVC

    objectName: "myScheduleSplit"

    SplitControllerWrapper {
        anchors.fill: parent
        splitVC: root.splitVC
        primaryWidth: Math.round(root.width / 2)
    }
}
