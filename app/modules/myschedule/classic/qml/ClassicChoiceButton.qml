pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One button of the phone's row chooser.
KVButton {
    id: root

    property string title
    property bool isCancel: false

    text: root.title
    height: 48

    background: Rectangle {
        radius: 10
        color: root.down ? Theme.selectedRowColor : "white"
    }
    contentItem: Text {
        text: root.title
        font: Theme.font(Theme.body1, root.isCancel ? "semibold" : "regular")
        color: Theme.blueTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
