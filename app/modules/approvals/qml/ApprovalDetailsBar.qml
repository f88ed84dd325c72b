pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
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

    T.AbstractButton {
        id: backButton

        objectName: "approvalsDetailsBack"
        visible: root.showsBack
        width: 52
        height: parent.height
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Back")
        onClicked: root.back()

        // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name.
        function accessiblePressAction() {
            if (enabled && backButton.TapGuard.reachable())
                clicked()
        }

        contentItem: ThemeIcon {
            size: 24
            rotation: 90
            source: Theme.kvSymbol("expandMore")
        }
    }
    T.AbstractButton {
        id: leadingButton

        objectName: root.namePrefix + "Leading"
        visible: root.leadingText.length > 0
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        padding: 8
        focusPolicy: Qt.StrongFocus
        text: root.leadingText
        Accessible.role: Accessible.Button
        Accessible.name: text
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        onClicked: root.leading()

        // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name.
        function accessiblePressAction() {
            if (enabled && leadingButton.TapGuard.reachable())
                clicked()
        }

        contentItem: Text {
            text: root.leadingText
            color: Theme.brandColor
            font: Theme.font(Theme.body1, "regular")
        }
    }
    Text {
        anchors.centerIn: parent
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.head4, "semibold")
    }
    T.AbstractButton {
        id: trailingButton

        objectName: root.namePrefix + "Trailing"
        visible: root.trailingText.length > 0
        enabled: root.trailingEnabled
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        padding: 8
        focusPolicy: Qt.StrongFocus
        text: root.trailingText
        Accessible.role: Accessible.Button
        Accessible.name: text
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        onClicked: root.trailing()

        // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name.
        function accessiblePressAction() {
            if (enabled && trailingButton.TapGuard.reachable())
                clicked()
        }

        contentItem: Text {
            text: root.trailingText
            color: root.trailingEnabled ? Theme.brandColor : Theme.disabledTextColor
            font: Theme.font(Theme.body1, "semibold")
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
