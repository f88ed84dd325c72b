pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// The soft dark band that sweeps across every loading placeholder, one gradient for them all: a week's
// placeholders are made in the frame that opens the schedule, and each made a gradient and its stops of
// its own.
QtObject {
    readonly property Gradient gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
        GradientStop { position: 0.52; color: Qt.rgba(0, 0, 0, 0.08) }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0) }
    }
}
