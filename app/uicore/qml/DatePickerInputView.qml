pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// An input control's date wheels: the kit's date and time wheels of the control's picker, bare, for the
// control to slide up or show in its popover. They rest on the control's value in its mode; each turn writes
// the value and reaches the screen through the control's valueChanged.
DateWheelView {
    required property KVDatePickerInputControl control

    objectName: "datePickerInputView"
    model: control.datePicker
    implicitWidth: 320
    implicitHeight: 216
    focus: true
}
