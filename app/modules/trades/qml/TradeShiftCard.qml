pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One shift in the new design's card treatment: its date, its time in large type, its job and, when
// there is one, the estimated earnings tag. An accent bar marks the user's own shift.
ContainerCard {
    id: root

    property string dateText
    property string timeText
    property string jobText
    property string earnings
    property bool ownShift: true

    width: parent ? parent.width : 320
    height: implicitHeight

    Row {
        width: parent.width
        spacing: 12

        Rectangle {
            visible: root.ownShift
            width: 4
            height: texts.height
            radius: 4
            color: Theme.sysColorPrimary
        }

        Column {
            id: texts

            width: parent.width - (root.ownShift ? 16 : 0)
            spacing: 4

            Text {
                visible: text !== ""
                width: parent.width
                text: root.dateText
                elide: Text.ElideRight
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.body1, "regular")
            }
            Text {
                objectName: "tradeShiftTime"
                width: parent.width
                text: root.timeText
                elide: Text.ElideRight
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head3, "medium")
            }
            Text {
                visible: text !== ""
                width: parent.width
                text: root.jobText
                elide: Text.ElideRight
                color: Theme.sysColorOnSurfaceVariant
                font: Theme.font(Theme.body1, "regular")
            }
            Rectangle {
                objectName: "tradeEarningsTag"
                visible: root.earnings !== ""
                width: earningsText.implicitWidth + 16
                height: earningsText.implicitHeight + 8
                radius: 4
                color: Theme.sysColorSurfaceContainer

                Text {
                    id: earningsText

                    anchors.centerIn: parent
                    text: root.earnings
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body2, "regular")
                }
            }
        }
    }
}
