pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The picker panel: "Cancel" and "Done" on a black bar, a divider, and the wheel of options. Turning the
// wheel writes the model's selection; the buttons only tell the model.
Rectangle {
    id: root

    required property PickerSheetModel model
    // Rounds the bar's top corners when the panel is a popover; the popover then draws the white.
    property real cornerRadius: 0

    objectName: "pickerSheetView"
    implicitWidth: 320
    implicitHeight: 250
    color: cornerRadius > 0 ? "transparent" : "white"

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

        component BarButton: Text {
            id: button

            signal tapped()

            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16
            rightPadding: 16
            topPadding: 8
            bottomPadding: 8
            font: Theme.font(Theme.body1, "semibold")
            color: "white"
            Accessible.role: Accessible.Button
            Accessible.name: text

            TapHandler {
                onTapped: button.tapped()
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
        anchors.bottom: parent.bottom
        width: parent.width
        model: root.model.options
        visibleItemCount: 5
        wrap: false
        Component.onCompleted: currentIndex = Math.max(0, root.model.selectedRow)
        // Only a turn by the user chooses; showing the wheel does not.
        onMovingChanged: if (!moving) root.model.turnWheelTo(currentIndex)

        delegate: Text {
            required property string modelData
            required property int index

            text: modelData
            font: Theme.font(Theme.head4, index === wheel.currentIndex ? "semibold" : "regular")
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
