pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Profile

// One field of the profile and login forms: its title over the value, which the user may edit with the right
// to. The model keeps what it accepts (cut to the field's length, a phone number formatted) and the row shows that.
Item {
    id: root

    required property string title
    required property string value
    property string placeholder
    property bool editable: true
    property bool secure: false
    property int inputHints: Qt.ImhNone
    property string fieldName: "profileField"

    signal edited(string text)

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 17

    Column {
        id: column

        x: 16
        y: 8
        width: parent.width - 32
        spacing: 2

        Text {
            text: root.title
            color: root.editable ? Theme.brandColor : Theme.lightTextColor
            font: Theme.font(Theme.body3, "regular")
        }
        Basic.TextField {
            id: field

            objectName: root.fieldName
            width: parent.width
            padding: 0
            leftPadding: 0
            rightPadding: 0
            topPadding: 2
            bottomPadding: 2
            enabled: root.editable
            text: root.value
            placeholderText: root.placeholder
            placeholderTextColor: Theme.disabledTextColor
            echoMode: root.secure ? TextInput.Password : TextInput.Normal
            inputMethodHints: root.inputHints
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
            background: Item {}
            Accessible.name: root.title
            onTextEdited: {
                root.edited(field.text)
                // The model's accepted text shows again.
                field.text = Qt.binding(() => root.value)
            }
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 16
        color: Theme.outlineVariantLight
    }
}
