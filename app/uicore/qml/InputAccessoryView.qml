import QtQuick

// The base of the toolbars an input control shows above its input view. A toolbar that must be answered
// before anything else sets `modalInPopover`: the popover showing it then does not close on a tap outside.
Item {
    property bool modalInPopover: false
}
