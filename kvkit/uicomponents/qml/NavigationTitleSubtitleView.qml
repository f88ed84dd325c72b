pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A two-line title for the middle of a navigation bar: the title in bold over a smaller subtitle, both
// white, centred, with no gap between the lines.
Column {
    id: root

    required property string title
    required property string subtitle

    objectName: "navigationTitleSubtitle"
    spacing: 0
    Accessible.role: Accessible.Heading
    Accessible.name: root.subtitle.length > 0 ? root.title + ", " + root.subtitle : root.title

    Text {
        objectName: "navigationTitleSubtitleTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        font: Theme.font(Theme.head4, "bold")
        color: "white"
    }
    Text {
        objectName: "navigationTitleSubtitleSubtitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.subtitle
        font: Theme.font(Theme.body3, "regular")
        color: "white"
    }
}
