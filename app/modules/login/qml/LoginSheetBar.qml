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
    Text {
        objectName: root.leftName
        visible: root.leftTitle !== ""
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.leftTitle
        color: "white"
        font: Theme.font(Theme.body1, "regular")
        Accessible.role: Accessible.Button
        Accessible.name: objectName

        TapHandler { onTapped: root.leftClicked() }
    }
    Text {
        objectName: root.rightName
        visible: root.rightTitle !== ""
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.rightTitle
        color: "white"
        font: Theme.font(Theme.body1, "semibold")
        Accessible.role: Accessible.Button
        Accessible.name: objectName

        TapHandler { onTapped: root.rightClicked() }
    }
}
