pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Login

// The hidden change-host screen: the server address, its presets and the short-token switch.
Item {
    id: root

    required property ChangeHostViewController controller
    property bool isPad: false

    objectName: "changeHostPage"
    ViewLifecycle.controller: root.controller

    Rectangle {
        anchors.fill: parent
        color: "#F2F3F5"
    }
    LoginSheetBar {
        id: bar

        width: parent.width
        title: qsTr("Server")
        leftTitle: qsTr("Cancel")
        leftName: "changeHostCancelButton"
        rightTitle: qsTr("Done")
        rightName: "changeHostDoneButton"
        onLeftClicked: root.controller.cancelPressed()
        onRightClicked: root.controller.donePressed()
    }
    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(420, parent.width - 32)
        spacing: 14

        LoginTextField {
            id: field

            objectName: "kelvaroUrlTextField"
            width: parent.width
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            text: root.controller.kelvaroUrl
            onTextEdited: root.controller.kelvaroUrl = field.text
        }
        Repeater {
            model: root.controller.presets

            delegate: Button {
                id: preset

                required property string modelData
                required property int index

                objectName: "hostPreset_" + preset.index
                width: parent ? parent.width : 0
                height: 40
                text: preset.modelData
                onClicked: root.controller.kelvaroUrlButtonPressed(preset.index)
                contentItem: Text {
                    text: preset.text
                    color: Theme.brandColor
                    font: Theme.font(Theme.body2, "semibold")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideMiddle
                }
                background: Rectangle {
                    radius: 8
                    color: preset.down ? "#E6ECF2" : "white"
                    border.color: "#D9DDE1"
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12

            Text {
                id: fastExpireLabel

                width: parent.width - fastExpire.width - 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Tokens expire after 5 minutes")
                wrapMode: Text.WordWrap
                color: Theme.darkTextColor
                font: Theme.font(Theme.body1, "regular")
            }
            KVSwitch {
                id: fastExpire

                objectName: "fastExpireSwitch"
                // The switch draws no text: it says the line beside it.
                Accessible.name: fastExpireLabel.text
                checked: root.controller.fastExpire
                onToggled: root.controller.fastExpire = fastExpire.checked
            }
        }
    }
}
