pragma ComponentBehavior: Bound
import QtQuick

// A kit icon drawn sharp at its on-screen size.
Image {
    id: root

    property real size: 24

    width: size
    height: size
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    smooth: true
    asynchronous: false
}
