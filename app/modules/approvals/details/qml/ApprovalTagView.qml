pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The small tag of a compared value: "Current" in gray, "Request" in white on orange; the text's own
// size, with no padding of its own (its place gives it room).
Rectangle {
    id: root

    property bool isRequest

    objectName: root.isRequest ? "approvalRequestTag" : "approvalCurrentTag"
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    color: root.isRequest ? Theme.orangeBackgroundColor : Qt.rgba(0.91, 0.91, 0.91, 1)

    Text {
        id: label

        anchors.centerIn: parent
        text: root.isRequest ? qsTranslate("Localizable", "Request") : qsTranslate("Localizable", "Current")
        color: root.isRequest ? "white" : Qt.rgba(0.4, 0.4, 0.4, 1)
        font: Theme.font(Theme.body2, "regular")
    }
}
