pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The small tag of a compared value: "Current" in gray, "Request" in white on orange.
Rectangle {
    id: root

    property bool isRequest

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 2
    color: root.isRequest ? Theme.orangeBackgroundColor : Qt.rgba(0.91, 0.91, 0.91, 1)

    Text {
        id: label

        anchors.centerIn: parent
        text: root.isRequest ? qsTranslate("Localizable", "Request") : qsTranslate("Localizable", "Current")
        color: root.isRequest ? "white" : Qt.rgba(0.4, 0.4, 0.4, 1)
        font: Theme.font(Theme.body2, "regular")
    }
}
