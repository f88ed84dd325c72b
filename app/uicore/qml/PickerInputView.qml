pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// An input control's list wheel: the kit's wheel of the screen's options, bare, for the control to slide
// up or show in its popover. The screen feeds and reads the model; a turn of the wheel writes its selection
// at once, so the screen hears every change (selectedOptionChanged) while the control is open.
PickerWheelView {
    objectName: "pickerInputView"
    implicitWidth: 320
    implicitHeight: 216
    focus: true
}
