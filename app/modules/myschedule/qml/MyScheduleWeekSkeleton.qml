pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A rounded placeholder block with a soft dark band sweeping across it, leading to trailing, endlessly.
Rectangle {
    id: root

    objectName: "myScheduleSkeleton"
    color: Theme.surfacesStateLayersOnPrimaryFixedOpacity8
    radius: 8
    clip: true
    antialiasing: true

    Rectangle {
        id: band

        width: Math.max(root.width * 0.5, 38)
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 0.52; color: Qt.rgba(0, 0, 0, 0.08) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0) }
        }

        NumberAnimation on x {
            from: -band.width
            to: root.width
            duration: 1000
            loops: Animation.Infinite
            running: root.visible && root.width > 0
        }
    }
}
