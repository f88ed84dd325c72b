pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The same notice as the problem-loading row, as the header of a grid's section.
Item {
    id: root

    required property ProblemLoadingPageCellModel model
    property bool isPad: false

    objectName: "problemLoadingPageHeader"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.ProblemLoadingPageCollectionReusableView, root.isPad)

    Rectangle {
        anchors.fill: parent
        color: Theme.lightGrayBackgroundColor
    }
    ProblemLoadingPageContent {
        anchors.fill: parent
        model: root.model
    }
}
