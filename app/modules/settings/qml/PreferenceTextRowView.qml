pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A settings row that opens a screen: its title, the current value when it has one, and a chevron. The
// white of the row and its divider start 16 points in, so the list's grey shows at the leading edge.
Item {
    id: root

    required property string title
    property string value

    signal tapped()

    implicitWidth: 320
    // The texts keep 16 points above and below.
    implicitHeight: Math.max(titleText.implicitHeight, valueText.visible ? valueText.implicitHeight : 0) + 32

    Rectangle {
        objectName: "preferenceRowBackground"
        x: 16
        width: parent.width - 16
        height: parent.height
        z: -2
        color: tap.down ? Theme.selectedRowColor : "white"
    }
    Text {
        id: titleText

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width / 2)
        elide: Text.ElideRight
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    Text {
        id: valueText

        objectName: "preferenceValue"
        anchors.right: chevron.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width / 2 - 48)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        visible: root.value !== ""
        text: root.value
        color: Theme.lightTextColor
        font: Theme.font(Theme.body2, "regular")
    }
    ThemeIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 16
        color: Theme.outlineVariantLight
    }
    PlainButton {
        id: tap

        anchors.fill: parent
        // Under the other children, so a control among them still takes its own taps.
        z: -1
        text: root.value === "" ? root.title : root.title + ", " + root.value
        onClicked: root.tapped()
    }
}
