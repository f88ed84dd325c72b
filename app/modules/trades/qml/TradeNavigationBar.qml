pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar on top of every trade screen: the kit's sheet bar with an optional second title line.
SheetNavigationBar {
    id: root

    property string subtitle

    implicitHeight: subtitle === "" ? 52 : 60

    Text {
        objectName: "tradeNavigationSubtitle"
        visible: root.subtitle !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        text: root.subtitle
        color: "white"
        font: Theme.font(Theme.body3, "regular")
    }
}
