pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The row a list shows when its page could not be loaded: the notice and when the list last loaded.
Item {
    id: root

    required property ProblemLoadingPageCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    objectName: "problemLoadingPageCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.ProblemLoadingPageCell, root.isPad)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: Theme.lightGrayBackgroundColor
    }
    ProblemLoadingPageContent {
        anchors.fill: parent
        model: root.model
    }
}
