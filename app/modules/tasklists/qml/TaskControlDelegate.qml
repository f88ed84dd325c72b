pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// One control of the row editor: its title, its range and its value; numbers, temperatures, pH values
// and texts are typed (and committed when editing ends), boxes are ticked and choices picked.
Rectangle {
    id: root

    required property taskListControlRow row
    required property TaskListTaskRowController editor

    // The control kinds' codes.
    readonly property bool typed: root.row.kind === 7 || root.row.kind === 10 || root.row.kind === 13
                                  || root.row.kind === 11
    readonly property bool toggled: root.row.kind === 2 || root.row.kind === 6
    readonly property bool chosen: root.row.kind === 8
    readonly property bool stepped: root.row.kind === 3 || root.row.kind === 12
    readonly property bool signature: root.row.kind === 9
    readonly property bool employee: root.row.kind === 4
    readonly property bool attachment: root.row.kind === 0
    readonly property taskListControlRow control: root.row
    readonly property TaskListNumberValidator numberValidator: TaskListNumberValidator {}

    // A typed field took or gave up the keyboard: the page shows the field bar over it meanwhile.
    signal inputFocusChanged(int index, bool focused)

    readonly property bool inputHasFocus: field.activeFocus

    function focusInput() {
        field.forceActiveFocus()
    }
    function clearInput() {
        field.clear()
    }
    // Its list would hand the keyboard back to the field it last held: the field lets it go for good.
    function endInput() {
        field.focus = false
    }

    objectName: "taskControl " + root.row.index
    height: content.implicitHeight + 24
    color: "white"
    opacity: root.row.enabled ? 1 : 0.5

    Column {
        id: content

        x: 16
        y: 12
        width: parent.width - 32
        spacing: 6

        Row {
            width: parent.width
            spacing: 8

            Text {
                objectName: "taskControlTitle " + root.row.index
                text: root.row.title
                font: Theme.font(Theme.body2, "medium")
                color: root.row.titleColor
            }
            Text {
                objectName: "taskControlRange " + root.row.index
                visible: root.row.rangeText.length > 0
                text: root.row.rangeText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
        }

        // Typed values, in a box whose border tells the range result; a temperature may be read from a probe.
        Row {
            visible: root.typed
            width: parent.width
            spacing: 6

            Rectangle {
                width: parent.width - (probeButton.visible ? probeButton.width + 6 : 0)
                height: 40
                radius: 4
                border.width: root.row.border === 0 ? 0 : (root.row.border === 1 ? 1 : 2)
                border.color: root.row.border === 3 ? Theme.redBackgroundColor
                                                    : (root.row.border === 2 ? Theme.orangeBackgroundColor : "#D1D1D1")

                TextField {
                    id: field

                    objectName: "taskControlField " + root.row.index
                    Accessible.name: root.row.title
                    anchors.fill: parent
                    anchors.margins: 2
                    anchors.rightMargin: bluetoothMark.visible ? 22 : 2
                    enabled: root.row.enabled && root.typed
                    text: root.row.valueText
                    inputMethodHints: root.row.kind === 11 ? Qt.ImhNone : Qt.ImhFormattedNumbersOnly
                    maximumLength: root.row.kind === 11 ? 1000 : 12
                    // A keystroke that would make no number is refused as it is typed.
                    validator: root.row.kind === 11 ? null : root.numberValidator
                    font: Theme.font(Theme.body1, "regular")
                    color: root.row.redText ? Theme.redTextColor : Theme.darkTextColor
                    background: Item {}
                    onActiveFocusChanged: root.inputFocusChanged(root.row.index, field.activeFocus)
                    onEditingFinished: {
                        if (field.text !== root.row.valueText)
                            root.editor.commitText(root.editor.editorRowId, root.row.index, field.text)
                        // A number reads as it was stored once written (a lone minus sign, none).
                        if (root.row.kind !== 11)
                            field.text = Qt.binding(() => root.row.valueText)
                    }
                }
                // The mark of a value read from a probe.
                Text {
                    id: bluetoothMark

                    objectName: "taskControlBluetooth " + root.row.index
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.row.bluetooth
                    text: "BT"
                    font: Theme.font(Theme.body6, "bold")
                    color: Theme.kvBlueBrandColor
                }
            }
            Rectangle {
                id: probeButton

                objectName: "taskControlProbe " + root.row.index
                visible: root.row.probe
                width: 40
                height: 40
                radius: 6
                color: Theme.kvBlueBrandColor

                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Read")
                    font: Theme.font(Theme.body5, "bold")
                    color: "white"
                }
                PlainButton {
                    anchors.fill: parent
                    text: qsTranslate("Localizable", "Read Thermometer")
                    enabled: root.row.enabled
                    onClicked: root.editor.readProbe(root.editor.editorRowId, root.row.index)
                }
            }
        }

        // Calculated and read-only values.
        Text {
            objectName: "taskControlValue " + root.row.index
            visible: !root.typed && !root.toggled && !root.chosen && !root.stepped && !root.signature && !root.employee
                     && !root.attachment && root.row.kind !== 5
            text: root.row.valueText.length > 0 ? root.row.valueText : "—"
            font: Theme.font(Theme.body1, "regular")
            color: Theme.darkTextColor
        }
        // A label's text, or the note that it has none.
        Text {
            objectName: (root.row.valueText.length > 0 ? "taskControlLabel " : "taskControlNoLabel ") + root.row.index
            visible: root.row.kind === 5
            width: parent.width
            wrapMode: Text.WordWrap
            text: root.row.valueText.length > 0 ? root.row.valueText : qsTranslate("Localizable", "No Label")
            font: Theme.font(Theme.body1, root.row.valueText.length > 0 ? "regular" : "italic")
            color: root.row.valueText.length > 0 ? Theme.darkTextColor : Theme.lightTextColor
        }

        Rectangle {
            objectName: "taskControlToggle " + root.row.index
            visible: root.toggled
            width: 26
            height: 26
            radius: 4
            color: root.row.checked ? Theme.kvBlueBrandColor : "white"
            border.width: root.row.checked ? 0 : 1.5
            border.color: Theme.lightTextColor

            ThemeIcon {
                anchors.centerIn: parent
                size: 14
                visible: root.row.checked
                source: Theme.tinted(Theme.symbol("checkmark"), "white")
            }
            KVCheckRow {
                anchors.fill: parent
                pressedColor: "transparent"
                chosen: root.row.checked
                text: root.row.title
                enabled: root.row.enabled
                onClicked: root.editor.toggle(root.editor.editorRowId, root.row.index)
            }
        }

        // Dates and times: an empty one takes today or now when tapped; the arrows move it, Clear empties it.
        Row {
            visible: root.stepped
            spacing: 6

            Repeater {
                model: [-1, 0, 1]

                Rectangle {
                    id: stepButton

                    required property int modelData

                    objectName: "taskControlStep " + root.row.index + " " + stepButton.modelData
                    width: stepButton.modelData === 0 ? Math.max(96, stepLabel.implicitWidth + 20) : 32
                    height: 32
                    radius: 6
                    color: stepButton.modelData === 0 && root.control.valueText.length > 0 ? Theme.kvBlueBrandColor : "white"
                    border.width: 1
                    border.color: Theme.kvBlueBrandColor
                    visible: stepButton.modelData === 0 || root.control.valueText.length > 0

                    Text {
                        id: stepLabel

                        anchors.centerIn: parent
                        text: stepButton.modelData === -1 ? "\u2039" : (stepButton.modelData === 1 ? "\u203a"
                              : (root.control.valueText.length > 0 ? root.control.valueText : qsTranslate("Localizable", "None Listed")))
                        font: Theme.font(Theme.body2, "regular")
                        color: stepButton.modelData === 0 && root.control.valueText.length > 0 ? "white" : Theme.kvBlueBrandColor
                    }
                    PlainButton {
                        anchors.fill: parent
                        text: stepButton.modelData === -1 ? qsTr("Earlier") : stepButton.modelData === 1 ? qsTr("Later") : stepLabel.text
                        enabled: root.row.enabled
                        onClicked: {
                            if (stepButton.modelData !== 0 || root.control.valueText.length === 0)
                                root.editor.step(root.editor.editorRowId, root.row.index, stepButton.modelData)
                            // A date's day opens its calendar, a time its wheel (an empty one with today or now,
                            // stored at once).
                            if (stepButton.modelData === 0 && root.row.kind === 3)
                                calendar.open()
                            else if (stepButton.modelData === 0 && root.row.kind === 12)
                                timeWheel.open()
                        }
                    }
                }
            }
            TextButton {
                objectName: "taskControlClear " + root.row.index
                anchors.verticalCenter: parent.verticalCenter
                visible: root.control.valueText.length > 0
                text: qsTranslate("Localizable", "Clear")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.kvBlueBrandColor

                enabled: root.row.enabled
                onClicked: root.editor.clear(root.editor.editorRowId, root.row.index)
            }
        }

        // An employee, chosen from the store's assignable ones.
        Rectangle {
            objectName: "taskControlEmployee " + root.row.index
            visible: root.employee
            width: Math.max(140, employeeLabel.implicitWidth + 24)
            height: 32
            radius: 6
            color: root.control.checked ? Theme.kvBlueBrandColor : "white"
            border.width: 1
            border.color: Theme.kvBlueBrandColor

            Text {
                id: employeeLabel

                anchors.centerIn: parent
                text: root.control.checked ? root.control.valueText : qsTranslate("Localizable", "Employee")
                font: Theme.font(Theme.body2, "regular")
                color: root.control.checked ? "white" : Theme.kvBlueBrandColor
            }
            PlainButton {
                anchors.fill: parent
                text: employeeLabel.text
                enabled: root.row.enabled
                onClicked: root.editor.openEmployeeChooser(root.editor.editorRowId, root.row.index)
            }
        }

        // An attachment: its file opens when tapped.
        Rectangle {
            objectName: "taskControlAttachment " + root.row.index
            visible: root.attachment
            width: Math.min(parent.width, attachmentLabel.implicitWidth + 24)
            height: 32
            radius: 6
            color: "white"
            border.width: 1
            border.color: Theme.kvBlueBrandColor

            Text {
                id: attachmentLabel

                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 24)
                elide: Text.ElideMiddle
                text: root.control.valueText.length > 0 ? root.control.valueText : qsTranslate("Localizable", "Attachment")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.kvBlueBrandColor
            }
            PlainButton {
                anchors.fill: parent
                text: attachmentLabel.text
                enabled: root.row.enabled
                onClicked: root.editor.openAttachment(root.editor.editorRowId, root.row.index)
            }
        }

        // A signature: signed with the user's name or initials; tapped again, cleared.
        Rectangle {
            objectName: "taskControlSign " + root.row.index
            visible: root.signature
            width: Math.max(96, signLabel.implicitWidth + 24)
            height: 32
            radius: 6
            color: root.control.checked ? Theme.kvBlueBrandColor : "white"
            border.width: 1
            border.color: Theme.kvBlueBrandColor

            Text {
                id: signLabel

                anchors.centerIn: parent
                text: root.control.valueText
                font: Theme.font(Theme.body2, root.control.checked ? "italic" : "regular")
                color: root.control.checked ? "white" : Theme.kvBlueBrandColor
            }
            PlainButton {
                anchors.fill: parent
                text: root.row.title + ", " + signLabel.text
                enabled: root.row.enabled
                onClicked: root.editor.step(root.editor.editorRowId, root.row.index, 0)
            }
        }

        Flow {
            visible: root.chosen
            width: parent.width
            spacing: 6

            Repeater {
                model: root.row.options
                delegate: Rectangle {
                    id: option

                    required property string modelData

                    objectName: "taskControlOption " + root.row.index + " " + option.modelData
                    width: optionLabel.implicitWidth + 24
                    height: 32
                    radius: 16
                    color: option.modelData === root.row.valueText ? Theme.kvBlueBrandColor : "white"
                    border.width: 1
                    border.color: Theme.kvBlueBrandColor

                    Text {
                        id: optionLabel

                        anchors.centerIn: parent
                        text: option.modelData
                        font: Theme.font(Theme.body2, "regular")
                        color: option.modelData === root.row.valueText ? "white" : Theme.kvBlueBrandColor
                    }
                    KVRadioRow {
                        anchors.fill: parent
                        pressedColor: "transparent"
                        chosen: option.modelData === root.row.valueText
                        text: option.modelData
                        enabled: root.row.enabled
                        onClicked: root.editor.choose(root.editor.editorRowId, root.row.index, option.modelData)
                    }
                }
            }
        }
    }

    TaskControlCalendarSheet {
        id: calendar

        editor: root.editor
        rowId: root.editor.editorRowId
        controlIndex: root.row.index
    }
    TaskControlTimeWheel {
        id: timeWheel

        editor: root.editor
        rowId: root.editor.editorRowId
        controlIndex: root.row.index
        title: root.row.title
    }

    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
