pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A row of a list that reads as a check box (one of several that may be chosen together): whatever
// it shows is its content, its name is its `text`, and `chosen` (the owner's state) is what it reads as checked.
// A tap, Space, Return and a screen reader's press or toggle only emit clicked(): the owner changes
// `chosen` when it takes the choice. A control of this type, since this Qt gives a control the role and
// state of its own type whatever the page sets.
T.CheckDelegate {
    id: root

    property bool chosen
    property color color: "transparent"
    property color pressedColor: Theme.selectedRowColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    spacing: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: false
    checked: root.chosen
    Accessible.name: root.text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    // The tap flips the control's own state before clicked(): only the owner's decides.
    onCheckedChanged: {
        if (root.checked !== root.chosen)
            root.checked = Qt.binding(() => root.chosen)
    }

    // Found by the accessibility bridge by name: this Qt emits no clicked() for either.
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }
    function accessibleToggleAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }

    indicator: null
    background: Rectangle {
        color: root.down ? root.pressedColor : root.color
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.brandColor
    }
}
