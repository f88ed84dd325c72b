pragma ComponentBehavior: Bound
import QtQuick

// A frosted backing for cards over other content. The style is taken once, when the view is made; a later
// change does not apply.
Rectangle {
    id: root

    enum Style { Light, SystemMaterial, Dark }

    property int style: BlurView.SystemMaterial

    function fill(style: int): color {
        return style === BlurView.Dark ? Qt.rgba(0.16, 0.17, 0.18, 0.9)
             : style === BlurView.Light ? Qt.rgba(1, 1, 1, 0.9)
             : Qt.rgba(0.97, 0.97, 0.97, 0.94)
    }

    objectName: "blurView"
    Component.onCompleted: color = fill(style)
}
