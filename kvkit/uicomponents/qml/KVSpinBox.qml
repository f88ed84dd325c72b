pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A whole number stepped between bounds, drawn as the app's fields are: the value in the middle of a light
// rounded outline, a minus button at its start and a plus button at its end. A tap on a button (held, it
// repeats), the up and down keys and a screen reader's increase and decrease step it and emit
// valueModified(); a value set from outside only shows. `label` says what the number counts: a screen
// reader reads it with the value, and the buttons as "Decrease" and "Increase" with it.
SpinBox {
    id: root

    property string label
    readonly property string shownText: root.displayText

    // A step the user takes, as a tap on a button does.
    function stepBy(by: int) {
        const before = root.value
        if (by > 0)
            root.increase()
        else
            root.decrease()
        if (root.value !== before)
            root.valueModified()
    }

    editable: false
    font: Theme.font(Theme.body2, "regular")
    leftPadding: 40
    rightPadding: 40
    focusPolicy: Qt.StrongFocus

    Accessible.name: root.label.length > 0 ? root.label + ", " + root.shownText : root.shownText
    Accessible.onIncreaseAction: root.stepBy(1)
    Accessible.onDecreaseAction: root.stepBy(-1)

    // A step button: the pressed state and the steps are the spin box's own, so a finger held on it repeats.
    component StepButton: Rectangle {
        id: stepButton

        required property bool pressed
        required property bool lit
        required property bool plus

        signal stepped()

        implicitWidth: 40
        implicitHeight: 40
        radius: 8
        color: stepButton.pressed ? Theme.sysColorSecondaryContainer : "transparent"
        Accessible.role: Accessible.Button
        Accessible.focusable: false
        Accessible.onPressAction: stepButton.stepped()

        // A minus, and across it the plus's upright stroke.
        Rectangle {
            anchors.centerIn: parent
            width: 12
            height: 1.6
            radius: 0.8
            color: stepButton.lit ? Theme.sysColorPrimary : Theme.disabledTextColor
        }
        Rectangle {
            visible: stepButton.plus
            anchors.centerIn: parent
            width: 1.6
            height: 12
            radius: 0.8
            color: stepButton.lit ? Theme.sysColorPrimary : Theme.disabledTextColor
        }
    }

    down.indicator: StepButton {
        objectName: root.objectName + "Decrease"
        x: root.mirrored ? root.width - width : 0
        height: root.height
        pressed: root.down.pressed
        lit: root.enabled && root.value > Math.min(root.from, root.to)
        plus: false
        Accessible.name: qsTr("Decrease") + (root.label.length > 0 ? ", " + root.label : "")
        onStepped: if (root.enabled) root.stepBy(-1)
    }
    up.indicator: StepButton {
        objectName: root.objectName + "Increase"
        x: root.mirrored ? 0 : root.width - width
        height: root.height
        pressed: root.up.pressed
        lit: root.enabled && root.value < Math.max(root.from, root.to)
        plus: true
        Accessible.name: qsTr("Increase") + (root.label.length > 0 ? ", " + root.label : "")
        onStepped: if (root.enabled) root.stepBy(1)
    }
    contentItem: Text {
        objectName: "kvSpinBoxValue"
        text: root.shownText
        font: root.font
        color: root.enabled ? Theme.darkTextColor : Theme.lightTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        objectName: "kvSpinBoxFrame"
        implicitWidth: 128
        implicitHeight: 40
        radius: 8
        color: "white"
        border.width: 1
        border.color: root.visualFocus ? Theme.kvBlueBrandColor : Theme.outlineVariantLight
        antialiasing: true
    }
}
