pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Widget

// The widget on its own small window, the size of its family, on a desktop-like backdrop.
Window {
    id: root

    required property ShiftGlanceWidgetController controller

    readonly property size familySize: {
        switch (root.controller.family) {
        case ShiftGlanceWidgetController.Small:
            return Qt.size(170, 170);
        case ShiftGlanceWidgetController.Medium:
            return Qt.size(364, 170);
        case ShiftGlanceWidgetController.Large:
            return Qt.size(364, 382);
        default:
            return Qt.size(172, 76);
        }
    }

    width: familySize.width + 24
    height: familySize.height + 24
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: true
    title: qsTranslate("ShiftGlanceWidget", "Upcoming Shifts")
    color: Theme.lightGrayBackgroundColor

    ShiftGlanceWidgetEntryView {
        objectName: "shiftGlanceWidget"
        x: 12
        y: 12
        width: root.familySize.width
        height: root.familySize.height
        controller: root.controller
    }
}
