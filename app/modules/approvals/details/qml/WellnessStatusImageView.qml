pragma ComponentBehavior: Bound
import QtQuick

// The wellness mark beside a name: nothing when the survey says nothing about the person.
Image {
    id: root

    property string icon

    visible: root.icon !== ""
    width: visible ? 16 : 0
    height: 16
    sourceSize.width: 32
    sourceSize.height: 32
    source: root.icon === "" ? "" : "icons/" + root.icon + ".svg"
}
