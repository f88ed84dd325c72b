pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.TaskLists

// One column of a task row in the tablet's grid, edited in place: typed values (committed when editing
// ends), boxes, choices, the probe's reading into a temperature, and read-only values.
Item {
    id: root

    required property taskListGridCell cell
    required property string rowId
    required property TaskListTaskRowController editor
    required property TaskListDetailController detail

    readonly property taskListControlRow control: root.cell.control
    readonly property int kind: root.control.kind
    readonly property bool typed: !root.cell.empty && (root.kind === 7 || root.kind === 10 || root.kind === 11
                                                       || root.kind === 13)
    readonly property bool toggled: !root.cell.empty && (root.kind === 2 || root.kind === 6)
    readonly property bool chosen: !root.cell.empty && root.kind === 8
    readonly property bool label: !root.cell.empty && root.kind === 5
    readonly property bool stepped: !root.cell.empty && (root.kind === 3 || root.kind === 12)
    readonly property bool signature: !root.cell.empty && root.kind === 9
    readonly property bool employee: !root.cell.empty && root.kind === 4
    readonly property bool attachment: !root.cell.empty && root.kind === 0
    readonly property string cellName: root.rowId + " " + root.control.index

    // A date's calendar or a time's wheel is asked of the page: a cell is made again when its row changes.
    signal pickerRequested(int index, int kind, string title)

    objectName: "taskGridCell " + root.rowId + " " + root.cell.column
    width: root.cell.width
    clip: true
    opacity: root.cell.empty || root.label || root.control.enabled ? 1 : 0.5

    // The keyboard: Tab and Shift+Tab go from cell to cell across the grid, and a cell made again (its row
    // changed with the value just typed) takes back the keyboard it held.
    readonly property Item focusTarget: root.focusItem()
    // The choice the keyboard lands on (the one taken, else the first).
    property Item chosenButton: null
    readonly property int chosenIndex: {
        const options = root.control.options
        for (let i = 0; i < options.length; ++i) {
            if (options[i] === root.control.valueText)
                return i
        }
        return 0
    }
    readonly property bool holdsGridFocus: root.focusTarget !== null && root.detail.gridFocusCell === root.cellName

    onHoldsGridFocusChanged: {
        if (root.holdsGridFocus)
            root.takeFocus(false)
    }
    // Made again in place of a cell that held the keyboard: it takes it back once the old one has gone.
    Component.onCompleted: {
        if (root.holdsGridFocus)
            root.detail.refocusGridLater()
    }
    Connections {
        target: root.detail
        enabled: root.holdsGridFocus

        function onGridRefocusDue() {
            root.takeFocus(true)
        }
    }

    function focusItem(): Item {
        if (root.typed)
            return field
        if (root.toggled)
            return toggleButton
        if (root.chosen)
            return root.chosenButton
        if (root.stepped)
            return pickerButton
        if (root.signature)
            return signButton
        if (root.employee || root.attachment)
            return pickButton
        return null
    }
    function takeFocus(onlyIfLost: bool) {
        if (!root.focusTarget || !root.holdsGridFocus || root.focusTarget.activeFocus)
            return
        const holder = root.Window.activeFocusItem
        // A cell made again takes the keyboard back only when it fell to the grid or to nothing with its
        // former cell, not from a form or a field opened since.
        if (onlyIfLost && holder && holder.objectName !== "taskListGrid" && holder !== root.Window.contentItem)
            return
        root.focusTarget.forceActiveFocus(Qt.TabFocusReason)
    }
    function tabbed(event: KeyEvent, forward: bool) {
        if (root.detail.moveGridFocus(root.rowId, root.control.index, forward))
            event.accepted = true
        else
            event.accepted = false
    }
    function focusTaken(hasFocus: bool) {
        if (hasFocus)
            root.detail.noteGridFocus(root.rowId, root.control.index)
    }

    Text {
        id: labelText

        objectName: "taskGridLabel " + root.cellName
        visible: root.label
        x: root.cell.width < 60 ? 5 : 10
        width: parent.width - x - 10
        // As many lines as the row's height holds; what does not fit ends in an ellipsis.
        height: parent.height - 8
        anchors.verticalCenter: parent.verticalCenter
        verticalAlignment: Text.AlignVCenter
        text: root.control.valueText
        wrapMode: Text.WordWrap
        maximumLineCount: 4
        elide: Text.ElideRight
        font: Theme.font(Theme.body1, "regular")
        color: Theme.darkTextColor
    }
    // A label cut in its cell: a tap shows its whole text in a popover beside it.
    PlainButton {
        objectName: "taskGridLabelButton " + root.cellName
        visible: root.label && labelText.truncated
        anchors.fill: labelText
        text: root.control.valueText
        Accessible.description: qsTranslate("Localizable", "Shows the whole text")
        onClicked: longText.open()
    }
    // The kit's popover: modal, a tap anywhere closes it and does nothing else, Escape closes it; what it
    // covers is hidden from a screen reader.
    SheetPopup {
        id: longText

        objectName: "taskGridLongTextPopover " + root.cellName
        isPad: true
        // Undimmed, as a popover is.
        dim: false
        focus: true
        padding: 15
        width: !parent ? 400 : Math.min(400, parent.width - 16)
        height: Math.max(17, Math.ceil(longText.implicitContentHeight)) + 30
        // Under the label, or over it when there is no room below.
        onAboutToShow: {
            const anchor = labelText.mapToItem(parent, 0, 0)
            const centred = anchor.x + labelText.width / 2 - width / 2
            x = Math.max(8, Math.min(centred, parent.width - width - 8))
            const below = anchor.y + labelText.height + 8
            y = below + height <= parent.height - 8 ? below : Math.max(8, anchor.y - height - 8)
        }

        // A screen reader reads the text itself.
        contentItem: Text {
            objectName: "taskGridLongText " + root.cellName
            text: root.control.valueText
            wrapMode: Text.WordWrap
            font: labelText.font
            color: Theme.darkTextColor
        }
    }

    // A number, temperature or pH value takes only the keystrokes that keep it one: a leading minus, one
    // decimal mark (the point or the device's own) and at most 10 digits. Each place of the mark is spelt
    // out: a text that cannot become a number must never read as one still being typed.
    RegularExpressionValidator {
        id: typedNumber

        regularExpression: /^-?(?:[0-9]{0,10}|[.][0-9]{0,10}|[0-9]{1}[.][0-9]{0,9}|[0-9]{2}[.][0-9]{0,8}|[0-9]{3}[.][0-9]{0,7}|[0-9]{4}[.][0-9]{0,6}|[0-9]{5}[.][0-9]{0,5}|[0-9]{6}[.][0-9]{0,4}|[0-9]{7}[.][0-9]{0,3}|[0-9]{8}[.][0-9]{0,2}|[0-9]{9}[.][0-9]{0,1}|[0-9]{10}[.])$/
    }
    RegularExpressionValidator {
        id: typedNumberWithComma

        regularExpression: /^-?(?:[0-9]{0,10}|[.,][0-9]{0,10}|[0-9]{1}[.,][0-9]{0,9}|[0-9]{2}[.,][0-9]{0,8}|[0-9]{3}[.,][0-9]{0,7}|[0-9]{4}[.,][0-9]{0,6}|[0-9]{5}[.,][0-9]{0,5}|[0-9]{6}[.,][0-9]{0,4}|[0-9]{7}[.,][0-9]{0,3}|[0-9]{8}[.,][0-9]{0,2}|[0-9]{9}[.,][0-9]{0,1}|[0-9]{10}[.,])$/
    }
    // A text takes no keystroke or paste that would make it longer than 1000 characters (a longer paste is
    // refused whole, not cut).
    RegularExpressionValidator {
        id: typedText

        regularExpression: /^[\s\S]{0,1000}$/
    }

    // Typed values in a box whose border tells the range result; a temperature's unit, range and probe.
    Column {
        visible: root.typed
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Row {
            width: parent.width
            spacing: 4

            Rectangle {
                width: parent.width - (probeButton.visible ? probeButton.width + 4 : 0)
                       - (unit.visible ? unit.width + 4 : 0)
                height: 34
                radius: 4
                border.width: field.activeFocus ? 2 : (root.control.border >= 2 ? 2 : 1)
                border.color: field.activeFocus ? Theme.kvBlueBrandColor
                                                : (root.control.border === 3 ? Theme.redBackgroundColor
                                                                             : (root.control.border === 2 ? Theme.orangeBackgroundColor : "#D1D1D1"))

                TextField {
                    id: field

                    objectName: "taskGridField " + root.cellName
                    Accessible.name: root.control.title
                    anchors.fill: parent
                    anchors.margins: 2
                    anchors.rightMargin: bluetoothMark.visible ? 18 : 2
                    enabled: root.control.enabled
                    text: root.control.valueText
                    inputMethodHints: root.kind === 11 ? Qt.ImhNone : Qt.ImhFormattedNumbersOnly
                    maximumLength: root.kind === 11 ? 32767 : 12
                    validator: root.kind === 11 ? typedText
                             : (Qt.locale().decimalPoint === "," ? typedNumberWithComma : typedNumber)
                    font: Theme.font(Theme.body2, "regular")
                    color: root.control.redText ? Theme.redTextColor : Theme.darkTextColor
                    background: Item {}
                    Keys.onTabPressed: (event) => root.tabbed(event, true)
                    Keys.onBacktabPressed: (event) => root.tabbed(event, false)
                    onActiveFocusChanged: {
                        root.focusTaken(field.activeFocus)
                        // A word in the field (the probe's "Error") goes at the first keystroke.
                        if (field.activeFocus && !field.acceptableInput)
                            field.selectAll()
                    }
                    onEditingFinished: {
                        if (field.text !== root.control.valueText)
                            root.editor.commitText(root.rowId, root.control.index, field.text)
                    }
                }
                // The mark of a value read from a probe.
                Text {
                    id: bluetoothMark

                    objectName: "taskGridBluetooth " + root.cellName
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    visible: root.cell.bluetooth
                    text: "BT"
                    font: Theme.font(Theme.body6, "bold")
                    color: Theme.kvBlueBrandColor
                }
            }
            Text {
                id: unit

                anchors.verticalCenter: parent.verticalCenter
                visible: root.kind === 10
                // The unit closes the title; a heading may hold brackets of its own.
                text: root.control.title.lastIndexOf("(°") >= 0
                      ? root.control.title.substring(root.control.title.lastIndexOf("(°") + 1, root.control.title.length - 1) : ""
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            Rectangle {
                id: probeButton

                objectName: "taskGridProbe " + root.cellName
                visible: root.cell.probe
                anchors.verticalCenter: parent.verticalCenter
                width: 33
                height: 33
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
                    enabled: root.control.enabled
                    onClicked: root.editor.readProbe(root.rowId, root.control.index)
                }
            }
        }
        Text {
            objectName: "taskGridRange " + root.cellName
            width: parent.width
            visible: root.control.rangeText.length > 0
            text: root.control.rangeText.replace(" | ", "\n")
            wrapMode: Text.WordWrap
            font: Theme.font(Theme.body4, "bold")
            color: Theme.lightTextColor
        }
    }

    // Boxes: a check box, or the row's not-applicable box with its own text.
    Row {
        visible: root.toggled
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            objectName: "taskGridToggle " + root.cellName
            width: 26
            height: 26
            radius: 4
            color: root.control.checked ? Theme.kvBlueBrandColor : "white"
            border.width: root.control.checked ? 0 : 1.5
            border.color: root.control.border === 3 ? Theme.redBackgroundColor : Theme.lightTextColor

            ThemeIcon {
                anchors.centerIn: parent
                size: 14
                visible: root.control.checked
                source: Theme.tinted(Theme.symbol("checkmark"), "white")
            }
            KVCheckRow {
                id: toggleButton

                anchors.fill: parent
                pressedColor: "transparent"
                Keys.onTabPressed: (event) => root.tabbed(event, true)
                Keys.onBacktabPressed: (event) => root.tabbed(event, false)
                onActiveFocusChanged: root.focusTaken(toggleButton.activeFocus)
                chosen: root.control.checked
                text: root.control.title
                enabled: root.control.enabled
                onClicked: root.editor.toggle(root.rowId, root.control.index)
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.kind === 6
            width: root.width - 50
            text: root.control.title
            elide: Text.ElideRight
            font: Theme.font(Theme.body3, "regular")
            color: Theme.darkTextColor
        }
    }

    // Choices as segments.
    Flow {
        visible: root.chosen
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Repeater {
            id: options

            model: root.chosen ? root.control.options : []
            delegate: Rectangle {
                id: option

                required property string modelData
                required property int index

                readonly property bool selected: option.modelData === root.control.valueText

                objectName: "taskGridOption " + root.cellName + " " + option.modelData
                width: optionLabel.implicitWidth + 20
                height: 30
                radius: 15
                color: option.selected ? (root.control.redText ? Theme.redBackgroundColor : Theme.kvBlueBrandColor) : "white"
                border.width: 1
                border.color: Theme.kvBlueBrandColor

                Text {
                    id: optionLabel

                    anchors.centerIn: parent
                    text: option.modelData
                    font: Theme.font(Theme.body3, "regular")
                    color: option.selected ? "white" : Theme.kvBlueBrandColor
                }
                Binding {
                    target: root
                    property: "chosenButton"
                    value: optionButton
                    when: option.index === root.chosenIndex
                }

                KVRadioRow {
                    id: optionButton

                    anchors.fill: parent
                    pressedColor: "transparent"
                    Keys.onTabPressed: (event) => root.tabbed(event, true)
                    Keys.onBacktabPressed: (event) => root.tabbed(event, false)
                    onActiveFocusChanged: root.focusTaken(optionButton.activeFocus)
                    chosen: option.selected
                    text: option.modelData
                    enabled: root.control.enabled
                    onClicked: root.editor.choose(root.rowId, root.control.index, option.modelData)
                }
            }
        }
    }

    // Dates and times: a tap opens the month calendar or the five-minute wheel on the value (an empty date on
    // today, kept unsaved until a day is chosen; an empty time on now, stored at once); Clear empties it.
    Row {
        visible: root.stepped
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Rectangle {
            objectName: "taskGridPicker " + root.cellName
            width: Math.max(96, pickerLabel.implicitWidth + 20)
            height: 32
            radius: 6
            color: root.control.valueText.length > 0 ? Theme.kvBlueBrandColor : "white"
            border.width: 1
            border.color: Theme.kvBlueBrandColor

            Text {
                id: pickerLabel

                anchors.centerIn: parent
                text: root.control.valueText.length > 0 ? root.control.valueText : qsTranslate("Localizable", "None Listed")
                font: Theme.font(Theme.body3, "regular")
                color: root.control.valueText.length > 0 ? "white" : Theme.kvBlueBrandColor
            }
            PlainButton {
                id: pickerButton

                anchors.fill: parent
                Keys.onTabPressed: (event) => root.tabbed(event, true)
                Keys.onBacktabPressed: (event) => root.tabbed(event, false)
                onActiveFocusChanged: root.focusTaken(pickerButton.activeFocus)
                text: root.control.title + ", " + pickerLabel.text
                enabled: root.control.enabled
                onClicked: {
                    if (root.control.valueText.length === 0)
                        root.editor.step(root.rowId, root.control.index, 0, false)
                    root.pickerRequested(root.control.index, root.kind, root.control.title)
                }
            }
        }
        TextButton {
            objectName: "taskGridClear " + root.cellName
            anchors.verticalCenter: parent.verticalCenter
            visible: root.control.valueText.length > 0
            text: qsTranslate("Localizable", "Clear")
            font: Theme.font(Theme.body3, "regular")
            color: Theme.kvBlueBrandColor

            enabled: root.control.enabled
            onClicked: root.editor.clear(root.rowId, root.control.index)
        }
    }

    // A signature: signed with the user's name or initials; tapped again, cleared.
    Rectangle {
        objectName: "taskGridSign " + root.cellName
        visible: root.signature
        x: 8
        anchors.verticalCenter: parent.verticalCenter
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
            font: Theme.font(Theme.body3, root.control.checked ? "italic" : "regular")
            color: root.control.checked ? "white" : Theme.kvBlueBrandColor
        }
        PlainButton {
            id: signButton

            anchors.fill: parent
            Keys.onTabPressed: (event) => root.tabbed(event, true)
            Keys.onBacktabPressed: (event) => root.tabbed(event, false)
            onActiveFocusChanged: root.focusTaken(signButton.activeFocus)
            text: root.control.title + ", " + signLabel.text
            enabled: root.control.enabled
            onClicked: root.editor.step(root.rowId, root.control.index, 0)
        }
    }

    // An employee, chosen from the store's assignable ones; an attachment, opened when tapped.
    Rectangle {
        objectName: (root.employee ? "taskGridEmployee " : "taskGridAttachment ") + root.cellName
        visible: root.employee || root.attachment
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(parent.width - 16, pickLabel.implicitWidth + 24)
        height: 32
        radius: 6
        color: root.employee && root.control.checked ? Theme.kvBlueBrandColor : "white"
        border.width: 1
        border.color: Theme.kvBlueBrandColor

        Text {
            id: pickLabel

            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 24)
            elide: Text.ElideMiddle
            text: root.control.valueText.length > 0 ? root.control.valueText
                  : (root.employee ? qsTranslate("Localizable", "Employee") : qsTranslate("Localizable", "Attachment"))
            font: Theme.font(Theme.body3, "regular")
            color: root.employee && root.control.checked ? "white" : Theme.kvBlueBrandColor
        }
        PlainButton {
            id: pickButton

            anchors.fill: parent
            Keys.onTabPressed: (event) => root.tabbed(event, true)
            Keys.onBacktabPressed: (event) => root.tabbed(event, false)
            onActiveFocusChanged: root.focusTaken(pickButton.activeFocus)
            text: pickLabel.text
            enabled: root.control.enabled
            onClicked: {
                if (root.employee)
                    root.editor.openEmployeeChooser(root.rowId, root.control.index)
                else
                    root.editor.openAttachment(root.rowId, root.control.index)
            }
        }
    }

    // Calculated and other read-only values.
    Text {
        objectName: "taskGridValue " + root.cellName
        visible: !root.cell.empty && !root.typed && !root.toggled && !root.chosen && !root.label && !root.stepped
                 && !root.signature && !root.employee && !root.attachment
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        text: root.control.valueText.length > 0 ? root.control.valueText : "—"
        elide: Text.ElideRight
        font: Theme.font(Theme.body2, "regular")
        color: root.control.redText ? Theme.redTextColor : Theme.darkTextColor
    }

    // The hairline between columns.
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: "#E2E2E2"
    }
}
