pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.IntentUI

// The answer card on a window of the size it asks for, on the assistant's dimmed backdrop.
Window {
    id: root

    required property IntentCardController controller

    width: root.controller.cardWidth + 24
    height: root.controller.cardHeight + 24
    visible: true
    title: qsTranslate("IntentViewController", "Upcoming Shift")
    color: Theme.lightGrayBackgroundColor

    IntentCardView {
        objectName: "intentCard"
        x: 12
        y: 12
        width: root.controller.cardWidth
        height: root.controller.cardHeight
        controller: root.controller
    }
}
