pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A section title of the classic swap screens: grey capitals on the screen's grey.
Rectangle {
    id: root

    property string title

    width: parent ? parent.width : 0
    height: label.implicitHeight + 30
    color: Theme.lightGrayBackgroundColor

    Text {
        id: label

        x: 20
        y: 20
        width: parent.width - 40
        elide: Text.ElideRight
        text: root.title
        color: Theme.headerTextColor
        font: Theme.font(Theme.body1, "regular")
    }
}
