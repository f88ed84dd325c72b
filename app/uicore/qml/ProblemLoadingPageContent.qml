pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The warning icon and the two lines of the problem-loading row and header.
Item {
    id: root

    required property ProblemLoadingPageCellModel model

    ThemeIcon {
        id: icon

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        source: Theme.tinted(Theme.symbol("exclamationmark.triangle.fill"), Theme.redTextColor)
    }
    Column {
        x: icon.x + icon.width + 12
        width: root.width - x - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "problemLine1"
            width: parent.width
            text: root.model.line1
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(Theme.body2, "semibold")
            color: Theme.darkTextColor
        }
        Text {
            objectName: "problemLine2"
            width: parent.width
            text: root.model.line2
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
    }
    Rectangle {
        width: root.width
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
