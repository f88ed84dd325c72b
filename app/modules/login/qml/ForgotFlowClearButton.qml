pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The grey cross at the trailing end of a recovery field: shown while the field holds text, it empties it.
TextButton {
    required property TextInput clearedField

    anchors.right: parent.right
    anchors.rightMargin: 12
    anchors.verticalCenter: parent.verticalCenter
    visible: clearedField.text.length > 0
    text: "✕"
    Accessible.name: qsTr("Clear")
    // A tap leaves the typing in the field; Tab still reaches it.
    focusPolicy: Qt.TabFocus
    color: "gray"
    font.pixelSize: 14
}
