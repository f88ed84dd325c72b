pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A wheel of texts on the kit's picker panel, risen from the bottom over the dimmed screen with the
// screen's title in its bar; Done answers, Cancel closes.
Rectangle {
    id: root

    required property KVPickerViewController controller

    objectName: "pickerPage"
    color: Theme.dimColor
    ViewLifecycle.controller: root.controller

    PickerSheetView {
        focus: true
        anchors.bottom: parent.bottom
        width: parent.width
        height: 250
        model: root.controller.pickerView

        Text {
            objectName: "pickerTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 200
            height: 44
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.controller.navTitle
            font: Theme.font(Theme.body1, "semibold")
            color: "white"
        }
    }
}
