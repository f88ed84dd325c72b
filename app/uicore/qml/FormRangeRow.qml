pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A part of a day: the mark in the row's accent (an outlined one without) or the row's picture, its title
// and its times on the right; a row that opens a chooser shows the chevron and reports a tap.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: 44
    height: implicitHeight
    color: tap.down && root.row.enabled ? Theme.selectedRowColor : "white"
    Accessible.description: root.row.value

    Rectangle {
        id: mark

        x: 16
        width: 14
        height: 14
        radius: 7
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row.icon === ""
        color: root.row.accent !== "" ? root.row.accent : "transparent"
        border.color: root.row.accent !== "" ? "transparent" : Theme.brandColor
    }
    // A row with a picture shows it in the mark's place.
    Image {
        objectName: "formIcon_" + root.row.key
        x: 12
        width: 22
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row.icon !== ""
        source: root.row.icon
        sourceSize.width: 44
        sourceSize.height: 44
        fillMode: Image.PreserveAspectFit
    }
    Text {
        anchors.left: mark.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.row.title
        font: Theme.font(Theme.body1, root.row.accent !== "" ? "regular" : "medium")
        color: root.row.accent !== "" ? Theme.darkTextColor : Theme.brandColor
    }
    Text {
        objectName: "formValue_" + root.row.key
        visible: root.row.value !== ""
        anchors.right: parent.right
        anchors.rightMargin: root.row.disclosure ? 32 : 16
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.row.value
        font: Theme.font(Theme.body2, "regular")
        color: Theme.lightTextColor
    }
    ThemeIcon {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        visible: root.row.disclosure && root.row.enabled
        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
    PlainButton {
        id: tap

        anchors.fill: parent
        // Under the other children, so a control among them still takes its own taps.
        z: -1
        enabled: root.row.enabled && root.row.disclosure
        text: root.row.title
        onClicked: root.form.tap(root.row.key)
    }
}
