pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The row of one comment: who wrote it, the text and when, over a hairline. Without a comment its model
// names "NoneListed" in the very light grey and leaves the text and the date empty. A list that keeps its
// comments as plain rows gives the three texts instead of a model.
Item {
    id: root

    property KVCommentCellModel model: null
    property string commenterName: root.model ? root.model.commenterName : ""
    property string commentBody: root.model ? root.model.commentBody : ""
    property string commentDate: root.model ? root.model.commentDate : ""
    property color nameColor: root.model ? root.model.nameColor : Theme.darkTextColor
    property bool isPad: false

    objectName: "commentCell"
    implicitWidth: 320
    implicitHeight: texts.implicitHeight + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: root.commenterName
        + (root.commentBody.length > 0 ? ", " + root.commentBody : "")
        + (root.commentDate.length > 0 ? ", " + root.commentDate : "")

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    Column {
        id: texts

        x: 16
        y: 10
        width: root.width - 32
        spacing: 4

        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, date.implicitHeight)

            Text {
                id: name

                objectName: "commenterNameLabel"
                width: parent.width - date.implicitWidth - 8
                text: root.commenterName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(Theme.body2, "semibold")
                color: root.nameColor
            }
            Text {
                id: date

                objectName: "commentDateLabel"
                anchors.right: parent.right
                text: root.commentDate
                textFormat: Text.PlainText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
        }
        Text {
            objectName: "commentBodyLabel"
            width: parent.width
            visible: text.length > 0
            text: root.commentBody
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
    }
    Rectangle {
        objectName: "commentSeparator"
        x: 16
        width: root.width - 16
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
