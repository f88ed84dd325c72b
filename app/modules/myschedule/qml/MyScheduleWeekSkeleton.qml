pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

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
        gradient: MyScheduleSkeletonBand.gradient

        NumberAnimation on x {
            from: -band.width
            to: root.width
            duration: 1000
            loops: Animation.Infinite
            running: root.visible && root.width > 0
        }
    }
}
