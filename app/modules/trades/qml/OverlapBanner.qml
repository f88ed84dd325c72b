pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Says that the shift being taken overlaps another of the user's; it does not stop the request.
Rectangle {
    id: root

    property string title

    visible: root.title !== ""
    width: parent ? parent.width : 0
    height: visible ? lines.implicitHeight + 24 : 0
    color: Theme.sysColorWarningContainer

    Column {
        id: lines

        x: 16
        y: 12
        width: parent.width - 32
        spacing: 2

        Text {
            objectName: "overlapBannerTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.title
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.body2, "medium")
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("This will require further manager approval.")
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.body3, "regular")
        }
    }
}
