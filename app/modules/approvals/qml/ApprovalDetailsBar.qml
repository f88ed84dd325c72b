pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The title bar of a details screen; on a phone its back arrow returns to the inbox.
Rectangle {
    id: root

    required property string title
    property bool showsBack: false
    property string leadingText: ""
    property string trailingText: ""
    property bool trailingEnabled: true
    // Names the bar's controls, so a screen presented over another finds its own.
    property string namePrefix: "approvalsBar"

    signal back()
    signal leading()
    signal trailing()

    width: parent ? parent.width : 0
    height: 52
    color: "white"

    Item {
        objectName: "approvalsDetailsBack"
        visible: root.showsBack
        width: 52
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Back")
        Accessible.onPressAction: root.back()

        ThemeIcon {
            anchors.centerIn: parent
            size: 24
            rotation: 90
            source: Theme.kvSymbol("expandMore")
        }
        MouseArea {
            anchors.fill: parent
                        onClicked: root.back()
        }
    }
    Text {
        objectName: root.namePrefix + "Leading"
        visible: root.leadingText.length > 0
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.leadingText
        color: Theme.brandColor
        font: Theme.font(Theme.body1, "regular")
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: root.leading()
        }
    }
    Text {
        anchors.centerIn: parent
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.head4, "semibold")
    }
    Text {
        objectName: root.namePrefix + "Trailing"
        visible: root.trailingText.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.trailingText
        color: root.trailingEnabled ? Theme.brandColor : Theme.disabledTextColor
        font: Theme.font(Theme.body1, "semibold")
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            enabled: root.trailingEnabled
            onClicked: root.trailing()
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
