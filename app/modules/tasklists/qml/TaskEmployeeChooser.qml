pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The employee of an employee control: none, or one of the store's assignable employees.
SheetPopup {
    id: root

    required property TaskListTaskRowController editor

    isPad: root.editor.isPad
    visible: root.editor.employeeChooserOpen
    width: !parent ? 0 : root.isPad ? 360 : parent.width
    height: !parent ? 0 : Math.min(parent.height * 0.7, choices.contentHeight + 52)
    y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
    onDismissed: root.editor.closeEmployeeChooser()

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: "white"

        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Employee")
            font: Theme.font(Theme.body1, "bold")
            color: Theme.darkTextColor
        }
        TextButton {
            objectName: "taskEmployeeChooserCancel"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Cancel")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.kvBlueBrandColor

            onClicked: root.editor.closeEmployeeChooser()
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    ListView {
        id: choices

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.editor.employeeChoices
        delegate: Rectangle {
            id: choice

            required property string modelData
            required property int index

            objectName: "taskEmployeeChoice " + choice.index
            width: ListView.view.width
            height: 48
            color: "white"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: choice.modelData
                font: Theme.font(Theme.body1, choice.index === root.editor.employeeChoice ? "bold" : "regular")
                color: choice.index === 0 ? Theme.lightTextColor : Theme.darkTextColor
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: choice.index === root.editor.employeeChoice
                text: "\u2713"
                font: Theme.font(Theme.body1, "bold")
                color: Theme.kvBlueBrandColor
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
            KVRowButton {
                anchors.fill: parent
                pressedColor: "transparent"
                text: choice.modelData
                onClicked: root.editor.pickEmployee(choice.index)
            }
        }
    }
}
