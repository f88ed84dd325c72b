pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A wheel of texts on the kit's picker panel, risen from the bottom over the dimmed screen with the
// screen's title above it; Done answers, Cancel closes.
Rectangle {
    id: root

    required property KVPickerViewController controller

    objectName: "pickerPage"
    color: Qt.rgba(0, 0, 0, 0.35)
    ViewLifecycle.controller: root.controller

    Column {
        anchors.bottom: parent.bottom
        width: parent.width

        Rectangle {
            width: parent.width
            height: 48
            color: "white"
            visible: title.text !== ""

            Text {
                id: title

                objectName: "pickerTitle"
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.controller.navTitle
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.sysColorOnSurface
            }
        }
        PickerSheetView {
            width: parent.width
            height: 250
            model: root.controller.pickerView
        }
    }
}
