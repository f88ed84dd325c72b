pragma ComponentBehavior: Bound
import QtQuick

// A loader that makes its item the first time it is wanted and keeps it after. Its `active` is set from the
// handlers, not bound: a binding that read a flag set on loading would be written again while it loads.
Loader {
    id: loader

    property bool wanted: false

    active: false
    onWantedChanged: {
        if (loader.wanted)
            loader.active = true
    }
    Component.onCompleted: {
        if (loader.wanted)
            loader.active = true
    }
}
