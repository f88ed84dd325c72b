pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A coworker's photo on a round badge; the grey avatar while it loads, and when there is none or it fails.
Item {
    id: root

    property url photo
    property ImageCache photos
    // Whether the photo is on show rather than the grey avatar.
    readonly property bool showsPhoto: image.phase === CachedAsyncImageLoader.Success

    // The photo's server could not be reached (an answer that is no picture only keeps the grey avatar).
    signal photoUnreachable(string message)

    width: 40
    height: width

    Image {
        objectName: "staffDefaultAvatar"
        anchors.fill: parent
        visible: !root.showsPhoto
        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
        source: Qt.resolvedUrl("../icons/ios7-avatar-white-on-gray.svg")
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
