pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The kit's refresh header: an arrow that turns with the pull (one full turn at the threshold) and spins
// while the refresh runs, over when the content was last updated.
Column {
    id: root

    property alias progress: model.progress
    property alias isSpining: model.isSpining
    property alias lastUpdatedDate: model.lastUpdatedDate

    objectName: "refreshHeader"
    spacing: 4

    KVRefreshViewModel {
        id: model
    }

    ThemeIcon {
        id: icon

        objectName: "refreshHeaderIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        size: 22
        source: Theme.tinted(Theme.image("icon-pull-refresh"), Theme.lightTextColor)
        rotation: model.isSpining ? spin.angle : model.progress * 360

        QtObject {
            id: spin

            property real angle: 0
        }
        NumberAnimation {
            target: spin
            property: "angle"
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: model.isSpining && root.visible
        }
    }

    Text {
        objectName: "refreshHeaderText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: model.dateString
        font: Theme.font(Theme.body4, "regular")
        color: Theme.lightTextColor
    }
}
