pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar of a screen presented over the login screen: a title and up to two text buttons.
Rectangle {
    id: root

    property string title
    property string leftTitle
    property string rightTitle
    property string leftName: "sheetLeftButton"
    property string rightName: "sheetRightButton"
    signal leftClicked()
    signal rightClicked()

    height: 52
    color: Theme.brandColor

    Text {
        anchors.centerIn: parent
        width: parent.width - 180
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.title
        color: "white"
        font: Theme.font(Theme.head4, "semibold")
    }
    BarButton {
        objectName: root.leftName
        visible: root.leftTitle !== ""
        height: parent.height
        text: root.leftTitle
        emphasized: false
        onClicked: root.leftClicked()
    }
    BarButton {
        objectName: root.rightName
        visible: root.rightTitle !== ""
        anchors.right: parent.right
        height: parent.height
        text: root.rightTitle
        onClicked: root.rightClicked()
    }
}
