pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents

// The picker panel: "Cancel" and "Done" on a black bar, a divider, and the wheel of options. Turning the
// wheel writes the model's selection; the buttons only tell the model. Escape is Cancel.
FocusScope {
    id: root

    required property PickerSheetModel model
    // Rounds the bar's top corners when the panel is a popover; the popover then draws the white.
    property real cornerRadius: 0
    // A screen whose wheel has lines of its own height and type sets them; by default the wheel shares its
    // height among five lines and sets the chosen one in semibold.
    property real lineHeight: 0
    property font lineFont: Theme.font(Theme.head4, "regular")
    property font chosenLineFont: Theme.font(Theme.head4, "semibold")

    objectName: "pickerSheetView"
    implicitWidth: 320
    implicitHeight: 250
    Keys.onEscapePressed: root.model.tapCancel()

    Rectangle {
        anchors.fill: parent
        color: root.cornerRadius > 0 ? "transparent" : "white"
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 44
        radius: root.cornerRadius
        color: "black"

        // Square lower corners under the rounded upper ones.
        Rectangle {
            visible: root.cornerRadius > 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.cornerRadius
            color: "black"
        }

        // Real buttons: they take the press themselves, so a dimmer or sheet beneath never gets it, and
        // a keyboard or a screen reader reaches them like any other control.
        component BarButton: T.Button {
            id: button

            signal tapped()

            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: 44
            leftPadding: 16
            rightPadding: 16
            focusPolicy: Qt.StrongFocus
            hoverEnabled: false
            font: Theme.font(Theme.body1, "semibold")
            Accessible.name: text
            onClicked: button.tapped()
            Keys.onReturnPressed: button.tapped()
            Keys.onEnterPressed: button.tapped()
            // This Qt sends no click for a screen reader's press.
            Accessible.onPressAction: button.tapped()

            contentItem: Text {
                text: button.text
                font: button.font
                color: "white"
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: button.down ? Qt.rgba(1, 1, 1, 0.18) : "transparent"
                border.width: button.visualFocus ? 1 : 0
                border.color: "white"
                radius: 6
            }
        }

        BarButton {
            objectName: "pickerCancelButton"
            text: qsTranslate("Localizable", "Cancel")
            onTapped: root.model.tapCancel()
        }
        BarButton {
            objectName: "pickerDoneButton"
            anchors.right: parent.right
            text: qsTranslate("Localizable", "Done")
            onTapped: root.model.tapDone()
        }
    }

    KVDivider {
        id: divider

        anchors.top: bar.bottom
        width: parent.width
    }

    Tumbler {
        id: wheel

        objectName: "pickerWheel"
        anchors.top: divider.bottom
        height: root.lineHeight > 0 ? root.lineHeight * visibleItemCount : root.height - divider.y - divider.height
        width: parent.width
        model: root.model.options
        visibleItemCount: 5
        wrap: false
        // It opens resting on the selection, not scrolling there from the first line.
        Component.onCompleted: {
            currentIndex = Math.max(0, root.model.selectedRow)
            positionViewAtIndex(currentIndex, Tumbler.Center)
        }
        // Only a turn by the user chooses; showing the wheel does not.
        onMovingChanged: if (!moving) root.model.turnWheelTo(currentIndex)
        // The keyboard turns it a line at a time; it starts with the focus, so the arrows work at once.
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: currentItem ? root.model.options[currentIndex] : ""
        Keys.onUpPressed: wheel.step(-1)
        Keys.onDownPressed: wheel.step(1)

        function step(by: int) {
            const next = Math.max(0, Math.min(count - 1, currentIndex + by))
            if (next === currentIndex)
                return
            currentIndex = next
            // At once: the wheel's own animation trails far behind a held key.
            positionViewAtIndex(next, Tumbler.Center)
            root.model.turnWheelTo(next)
        }

        delegate: Text {
            required property string modelData
            required property int index

            text: modelData
            font: index === wheel.currentIndex ? root.chosenLineFont : root.lineFont
            color: Theme.sysColorOnSurface
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2 + 0.5)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 24
            height: parent.height / wheel.visibleItemCount
            radius: 8
            color: Qt.rgba(0, 0, 0, 0.05)
            z: -1
        }
    }
}
