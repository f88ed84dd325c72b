pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The warning over the pick-up and swap sheets when the shift meets another of the user's that day: when
// they overlap, and that a manager still has to approve it. It takes no room while there is none.
Rectangle {
    id: root

    /** "This shift overlaps from …"; empty for none. */
    required property string text

    visible: root.text.length > 0
    height: visible ? warningColumn.implicitHeight + 16 : 0
    radius: 6
    color: "#FFF4E5"

    Column {
        id: warningColumn

        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: root.objectName + "Title"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.text
            font: Theme.font(Theme.body3, "medium")
            color: "#B45309"
        }
        Text {
            objectName: root.objectName + "Description"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTranslate("Localizable", "This will require further manager approval.")
            font: Theme.font(Theme.body3, "regular")
            color: "#B45309"
        }
    }
}
