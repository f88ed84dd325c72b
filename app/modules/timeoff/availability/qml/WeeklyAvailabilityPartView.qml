pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.TimeOff

// One day part's state: the coloured symbol, the part's name and what the employee can work.
Item {
    id: root

    required property weeklyAvailabilityPart part

    implicitHeight: 24
    // Read as one line: the part, then what the employee can work (its symbol only repeats that).
    Accessible.role: Accessible.StaticText
    Accessible.name: root.part.partName + ", " + root.part.text
                     + (root.part.changed ? qsTranslate("Localizable", ", changed") : "")

    Rectangle {
        id: symbol

        width: 20
        height: 20
        radius: 10
        anchors.verticalCenter: parent.verticalCenter
        color: root.part.color

        Text {
            anchors.centerIn: parent
            text: root.part.symbol
            font: Theme.font(Theme.body2, "bold")
            color: "white"
        }
    }
    Text {
        id: name

        anchors.left: symbol.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        elide: Text.ElideRight
        text: root.part.partName
        font: Theme.font(Theme.body2, "medium")
        color: Theme.darkTextColor
    }
    Text {
        anchors.left: name.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: root.part.text + (root.part.changed ? " *" : "")
        font: Theme.font(Theme.body2, "regular")
        color: Theme.lightTextColor
    }
}
