pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Says that the shift being taken overlaps another of the user's; it does not stop the request.
Rectangle {
    id: root

    property string title

    visible: root.title !== ""
    width: parent ? parent.width : 0
    height: visible ? lines.implicitHeight + 22 : 0
    // The one look of the overlap banner, in both designs and every trade screen: white on 47, 109, 139.
    color: Qt.rgba(47 / 255, 109 / 255, 139 / 255, 1)

    Column {
        id: lines

        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10

        Text {
            objectName: "overlapBannerTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.title
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: "white"
            font: Theme.font(Theme.body1, "semibold")
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("This will require further manager approval.")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: "white"
            font: Theme.font(Theme.body3, "regular")
        }
    }
}
