pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A day's header: the styled title the list made (already escaped) and, when given, the active time.
Item {
    id: root

    required property string styledTitle
    property string activeTime: ""
    property bool isPad: false

    objectName: "dateSectionHeader"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.DateSectionHeaderView, root.isPad)

    Rectangle {
        anchors.fill: parent
        color: Theme.lightGrayBackgroundColor
    }
    Text {
        objectName: "dateTitleLabel"
        x: 16
        width: activeTimeLabel.visible ? activeTimeLabel.x - x - 12 : root.width - x - 16
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.RichText
        text: root.styledTitle
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }
    Text {
        id: activeTimeLabel

        objectName: "activeTimeLabel"
        x: root.width - 16 - width
        anchors.verticalCenter: parent.verticalCenter
        visible: root.activeTime !== ""
        text: root.activeTime
        textFormat: Text.PlainText
        font: Theme.font(Theme.body3, "regular")
        color: Theme.lightTextColor
    }
    Rectangle {
        width: root.width
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
