pragma ComponentBehavior: Bound
import QtQuick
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

    PickerWheelView {
        anchors.top: divider.bottom
        width: parent.width
        height: root.height - divider.y - divider.height
        model: root.model
        lineHeight: root.lineHeight
        lineFont: root.lineFont
        chosenLineFont: root.chosenLineFont
        focus: true
    }
}
