pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// A title with one or two number fields and the first failed check under them. A keystroke the form
// refuses is undone at once, so a field never shows what the owner would not store; at the end of
// editing the field shows the text the owner keeps.
Rectangle {
    id: root

    required property formRow row
    required property FormModel form

    objectName: "formRow_" + root.row.key
    implicitHeight: 64 + (root.row.message !== "" ? 20 : 0)
    height: implicitHeight
    color: "white"

    component NumberField: TextField {
        id: field

        property int which: FormModel.FirstField
        property string taken: ""

        width: 72
        height: 36
        enabled: root.row.enabled
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        horizontalAlignment: Text.AlignHCenter
        font: Theme.font(Theme.body1, "regular")
        Accessible.name: root.row.title
        function showStored() {
            field.text = field.which === FormModel.SecondField ? root.row.secondValue : root.row.value
            field.taken = field.text
        }

        Component.onCompleted: field.showStored()

        // The row may come to stand for another record (the same key, other numbers): a field that is
        // not being typed in shows what is stored now.
        Connections {
            target: root

            function onRowChanged() {
                if (!field.activeFocus)
                    field.showStored()
            }
        }
        onTextEdited: {
            if (!root.form.acceptsText(root.row.key, field.text)) {
                field.text = field.taken
                return
            }
            field.taken = field.text
            root.form.editText(root.row.key, field.which, field.text)
        }
        onEditingFinished: {
            field.text = root.form.finishText(root.row.key, field.which, field.text)
            field.taken = field.text
        }
        background: Rectangle {
            radius: 6
            color: field.enabled ? "white" : Theme.lightGrayBackgroundColor
            border.color: Theme.outlineVariant
        }
    }

    Text {
        x: 16
        y: 12
        width: parent.width - fields.width - 40
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: root.row.title
        font: Theme.font(Theme.body2, "medium")
        color: Theme.darkTextColor
    }
    Row {
        id: fields

        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 10
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.row.label
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        NumberField {
            objectName: "formField_" + root.row.key
        }
        Text {
            visible: root.row.secondLabel !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.row.secondLabel
            font: Theme.font(Theme.body3, "regular")
            color: Theme.lightTextColor
        }
        NumberField {
            objectName: "formSecondField_" + root.row.key
            visible: root.row.secondLabel !== ""
            which: FormModel.SecondField
        }
    }
    Text {
        objectName: "formMessage_" + root.row.key
        visible: root.row.message !== ""
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        textFormat: Text.PlainText
        text: root.row.message
        font: Theme.font(Theme.body3, "regular")
        color: Theme.redTextColor
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
