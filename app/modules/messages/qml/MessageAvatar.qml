pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A person's photo on a round badge; the initials while it loads, and when there is none or it fails.
Item {
    id: root

    property string initials
    property url photo
    property ImageCache photos
    property font initialsFont: Theme.font(Theme.body2, "semibold")
    // Whether the photo is on show rather than the initials.
    readonly property bool showsPhoto: image.phase === CachedAsyncImageLoader.Success

    // The photo's server could not be reached (an answer that is no picture only keeps the initials).
    signal photoUnreachable(string message)

    width: 40
    height: width

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.lightBrandColor
        visible: !root.showsPhoto

        Text {
            anchors.centerIn: parent
            text: root.initials
            color: "white"
            font: root.initialsFont
        }
    }

    CachedAsyncImage {
        id: image

        anchors.fill: parent
        circular: true
        fillMode: ImageCanvas.AspectFill
        urlCache: root.photos
        url: root.photos ? root.photo : ""
        onFailed: (unreachable, errorString) => {
            if (unreachable)
                root.photoUnreachable(errorString)
        }
    }
}
