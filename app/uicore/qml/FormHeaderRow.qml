pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A section's title over the form rows after it.
Rectangle {
    id: root

    required property formRow row

    objectName: "formRow_" + root.row.key
    implicitHeight: 32
    height: implicitHeight
    color: Theme.lightGrayBackgroundColor
    Accessible.role: Accessible.Heading
    Accessible.name: root.row.title

    Text {
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        textFormat: Text.PlainText
        text: root.row.title
        font: Theme.font(Theme.body2, "bold")
        color: Theme.lightTextColor
    }
}
