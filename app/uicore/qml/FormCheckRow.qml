pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// One choice of a list: its title (with the row's value as a line under it), with the check mark when it
// is the chosen one; a row with an accent starts with a round mark in it showing the row's label, a row
// with a picture with that picture. A row that takes no touches shows faded.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: root.row.value !== "" || root.row.accent !== "" ? 56 : 48
    height: implicitHeight
    color: tap.down && root.row.enabled ? Theme.selectedRowColor : "white"
    opacity: root.row.enabled ? 1 : 0.4

    Rectangle {
        id: mark

        x: 16
        width: root.row.accent !== "" ? 28 : 0
        height: 28
        radius: 14
        visible: root.row.accent !== ""
        anchors.verticalCenter: parent.verticalCenter
        color: root.row.accent !== "" ? root.row.accent : "transparent"

        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: root.row.label
            font: Theme.font(Theme.body1, "bold")
            color: "white"
        }
    }
    // A row with a picture shows it before its title.
    Image {
        id: picture

        objectName: "formIcon_" + root.row.key
        x: 16
        width: root.row.icon !== "" ? 22 : 0
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row.icon !== ""
        source: root.row.icon
        sourceSize.width: 44
        sourceSize.height: 44
        fillMode: Image.PreserveAspectFit
    }
    Column {
        anchors.left: root.row.icon !== "" ? picture.right : mark.right
        anchors.leftMargin: root.row.accent !== "" || root.row.icon !== "" ? 12 : 0
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter

        Text {
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.row.title
            font: Theme.font(Theme.body1, root.row.accent !== "" ? "medium" : "regular")
            color: Theme.darkTextColor
        }
        Text {
            visible: root.row.value !== ""
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.row.value
            font: Theme.font(Theme.body2, "regular")
            color: Theme.lightTextColor
        }
    }
    Text {
        objectName: "formCheck_" + root.row.key
        visible: root.row.checked
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: "✓"
        font: Theme.font(Theme.body1, "bold")
        color: Theme.brandColor
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
    KVRadioRow {
        id: tap

        anchors.fill: parent
        // Under the other children, so a control among them still takes its own taps; the row draws the
        // pressed look itself.
        z: -1
        pressedColor: "transparent"
        enabled: root.row.enabled
        chosen: root.row.checked
        text: root.row.title
        onClicked: root.form.tap(root.row.key)
    }
}
