pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A label over its value; the contact layouts add buttons that write, call or text the value.
Item {
    id: root

    required property LabelTextDetailCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    objectName: "labelTextDetailCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(SharedCells.LabelTextDetailCell, root.isPad)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    Column {
        x: 16
        width: buttons.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "detailHeader"
            width: parent.width
            text: root.model.header
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        Text {
            objectName: "detailContent"
            width: parent.width
            text: root.model.content
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(Theme.body2, "semibold")
            color: Theme.darkTextColor
        }
    }
    Row {
        id: buttons

        x: root.width - 16 - width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: root.model.buttons
            delegate: Rectangle {
                id: button

                required property int modelData

                objectName: "contactButton_" + modelData
                width: Math.max(56, title.implicitWidth + 24)
                height: 30
                radius: 15
                color: tap.down ? Theme.lightBrandColor : "white"
                border.width: 1
                border.color: Theme.brandColor

                Text {
                    id: title

                    anchors.centerIn: parent
                    text: root.model.buttonTitle(button.modelData)
                    font: Theme.font(Theme.body3, "semibold")
                    color: Theme.brandColor
                }
                PlainButton {
                    id: tap

                    anchors.fill: parent
                    // Under the other children, so a control among them still takes its own taps.
                    z: -1
                    text: title.text
                    onClicked: root.model.buttonPressed(button.modelData)
                }
            }
        }
    }
    Rectangle {
        x: 16
        width: root.width - x
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
