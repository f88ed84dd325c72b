pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// The base of a module's own screen inside its front: the front that holds it, and the items the screen
// puts at the trailing end of the front's toolbar.
Rectangle {
    required property RevealFrontViewController revealFrontViewController
    property list<Item> rightBarItems
}
