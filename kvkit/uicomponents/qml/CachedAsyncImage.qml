pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A remote picture through the app's picture cache (`urlCache`). A picture seen before shows at once; one
// that came over the network fades in only when the screen asks for a fade (`transitionDuration`). Until
// there is a picture, and when it fails, the `placeholder` item shows, filling the picture's place (nothing
// when none is given).
Item {
    id: root

    property alias url: loader.url
    property alias urlCache: loader.urlCache
    property alias imageScale: loader.imageScale
    property alias fillMode: canvas.fillMode
    property alias circular: canvas.circular
    property Item placeholder
    // The fade of a picture that came from the network, in milliseconds; 0 (the default): none.
    property int transitionDuration: 0
    readonly property int phase: loader.phase

    // The picture failed: `unreachable` when no answer came at all (no connection, a time-out), with what
    // the user may read of it.
    signal failed(bool unreachable, string errorString)

    objectName: "cachedAsyncImage"
    implicitWidth: 48
    implicitHeight: 48

    CachedAsyncImageLoader {
        id: loader

        onPhaseChanged: {
            if (loader.phase === CachedAsyncImageLoader.Success && !loader.fromLocalCache
                    && root.transitionDuration > 0) {
                canvas.opacity = 0
                fadeIn.restart()
            } else {
                fadeIn.stop()
                canvas.opacity = 1
            }
            if (loader.phase === CachedAsyncImageLoader.Failure)
                root.failed(loader.unreachable, loader.errorString)
        }
    }

    ImageCanvas {
        id: canvas

        objectName: "cachedAsyncImageCanvas"
        anchors.fill: parent
        visible: loader.phase === CachedAsyncImageLoader.Success
        loader: loader
    }

    NumberAnimation {
        id: fadeIn

        target: canvas
        property: "opacity"
        to: 1
        duration: root.transitionDuration
    }

    Item {
        id: placeholderHolder

        objectName: "cachedAsyncImagePlaceholder"
        anchors.fill: parent
        visible: loader.phase !== CachedAsyncImageLoader.Success
    }

    function adoptPlaceholder() {
        if (!placeholder)
            return
        placeholder.parent = placeholderHolder
        placeholder.anchors.fill = placeholderHolder
    }

    onPlaceholderChanged: adoptPlaceholder()
    Component.onCompleted: adoptPlaceholder()
}
