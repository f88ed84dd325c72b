pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Reports where its content's top-left corner is in a coordinate space (the window when none is given),
// as the content and everything above it move.
Item {
    id: root

    property Item coordinateSpace: null
    readonly property point position: holder.GeometryReader.position
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder

        anchors.fill: parent
        GeometryReader.coordinateSpace: root.coordinateSpace
    }
}
