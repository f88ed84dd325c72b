pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// My Availability with effective dates: the strip of entries and its add chip, the selected entry's week
// and thresholds, the pending banner; in edit mode Cancel and Save, the day range chooser, the submit
// form and the effective-date picker.
ModuleScreen {
    id: root

    required property VXQAvailabilityViewController controller

    objectName: "effectiveDateAvailabilityScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // In edit mode Cancel takes the menu button's place and Save stands at the right.
    leftBarItems: [
        TimeOffBarButton {
            objectName: "effectiveCancelButton"
            visible: root.controller.editMode && root.controller.page === VXQAvailabilityViewController.Main
            text: qsTranslate("Localizable", "Cancel")
            onTapped: root.controller.cancelEditMode()
        }
    ]
    rightBarItems: [
        TimeOffBarButton {
            objectName: "effectiveSaveButton"
            visible: root.controller.editMode && root.controller.page === VXQAvailabilityViewController.Main
            enabled: root.controller.canSave
            text: qsTranslate("Localizable", "Save")
            onTapped: root.controller.saveEditMode()
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // ---- the entries
    Item {
        anchors.fill: parent
        visible: root.controller.page === VXQAvailabilityViewController.Main

        Rectangle {
            id: strip

            width: parent.width
            height: 84
            color: "white"

            ListView {
                objectName: "effectiveDateStrip"
                anchors.fill: parent
                anchors.margins: 10
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                model: root.controller.chips
                delegate: Rectangle {
                    id: chip

                    required property effectiveDateChip row

                    objectName: chip.row.isAdd ? "effectiveDateAddChip" : "effectiveDateChip " + chip.row.key
                    width: 56
                    height: 64
                    radius: 8
                    color: "white"
                    // A selected chip in the brand colour, the others in the system grey: its border, the month
                    // band's border and fill, and the day.
                    readonly property color tint: chip.row.selected ? Theme.brandColor : "#8E8E93"

                    border.width: chip.row.selected ? 2 : 1
                    border.color: chip.row.isAdd ? Theme.outlineVariant : chip.tint

                    Rectangle {
                        id: monthBand

                        objectName: "effectiveDateChipMonth"
                        width: parent.width
                        height: 22
                        radius: 8
                        visible: !chip.row.isAdd
                        color: chip.tint
                        border.width: 1
                        border.color: chip.tint

                        Text {
                            anchors.centerIn: parent
                            text: chip.row.month
                            font: Theme.font(Theme.body3, "bold")
                            color: "white"
                        }
                    }
                    Text {
                        objectName: "effectiveDateChipDay"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: chip.row.isAdd ? 0 : 10
                        text: chip.row.isAdd ? "+" : chip.row.day
                        font: Theme.font(Theme.body1, "bold")
                        color: chip.row.isAdd ? Theme.brandColor : chip.tint
                    }
                    Rectangle {
                        visible: chip.row.pending
                        width: 8
                        height: 8
                        radius: 4
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 5
                        color: Theme.orangeBackgroundColor
                    }
                    PlainButton {
                        anchors.fill: parent
                        text: chip.row.isAdd ? qsTranslate("Localizable", "Add") : chip.row.month + " " + chip.row.day
                        onClicked: chip.row.isAdd ? root.controller.addEffectiveDate() : root.controller.selectEntry(chip.row.key)
                    }
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
        Rectangle {
            id: banner

            objectName: "effectivePendingBanner"
            anchors.top: strip.bottom
            width: parent.width
            height: root.controller.showsBanner ? 70 : 0
            visible: height > 0
            color: Theme.yellowBackgroundColor

            Text {
                x: 16
                width: parent.width - cancelRequest.width - 48
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                text: qsTranslate("Localizable", "This availability is waiting for a manager's approval.")
                font: Theme.font(Theme.body2, "medium")
                color: Theme.darkTextColor
            }
            AvailabilityButton {
                id: cancelRequest

                objectName: "effectiveCancelRequest"
                visible: root.controller.showsCancelRequest
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Cancel Request")
                onTapped: root.controller.cancelPendingEffectiveDate()
            }
        }
        Flickable {
            id: form

            objectName: "effectiveForm"
            anchors.top: banner.bottom
            anchors.bottom: deleteBar.top
            width: parent.width
            clip: true
            contentHeight: formColumn.implicitHeight + 24
            // Pulled down it reloads, except in edit mode, which would lose the new entries.
            boundsBehavior: root.controller.editMode ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds

            // Pulled down as the shell's older table lists are: a reload once the finger lifts 60 points down.
            KVRefreshControlView {
                objectName: "effectivePullToRefresh"
                flickable: form
                updatedDate: root.controller.lastUpdated
                onRefresh: {
                    if (!root.controller.editMode)
                        root.controller.pullToRefresh()
                }
            }

            Column {
                id: formColumn

                width: parent.width
                topPadding: 8

                FormView {
                    width: formColumn.width
                    form: root.controller.lines
                }
                FormView {
                    width: formColumn.width
                    visible: root.controller.showsThresholds
                    form: root.controller.thresholds
                }
            }
        }
        Rectangle {
            id: deleteBar

            anchors.bottom: parent.bottom
            width: parent.width
            height: root.controller.showsDelete ? 64 : 0
            visible: height > 0
            color: "white"

            AvailabilityButton {
                objectName: "effectiveDeleteButton"
                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Delete")
                onTapped: root.controller.deleteEffectiveDate()
            }
        }
        Rectangle {
            // Only entries added since editing began can be changed.
            objectName: "effectiveOverlay"
            anchors.top: banner.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: root.controller.showsOverlay
            color: Qt.rgba(1, 1, 1, 0.55)

            MouseArea {
                anchors.fill: parent
            }
        }
    }

    // ---- the day range chooser
    Rectangle {
        anchors.fill: parent
        visible: root.controller.page === VXQAvailabilityViewController.Chooser
        color: Theme.lightGrayBackgroundColor

        AvailabilityPageBar {
            id: chooserBar

            title: root.controller.chooserTitle

            AvailabilityButton {
                objectName: "chooserCancel"
                text: qsTranslate("Localizable", "Cancel")
                onTapped: root.controller.chooserCancel()
            }
            AvailabilityButton {
                objectName: "chooserDone"
                filled: true
                text: qsTranslate("Localizable", "Done")
                onTapped: root.controller.chooserDone()
            }
        }
        Flickable {
            id: choiceList

            objectName: "chooserChoices"
            anchors.top: chooserBar.bottom
            anchors.topMargin: 12
            width: parent.width
            height: Math.min(contentHeight,
                             parent.height - chooserBar.height - addRange.height - pickers.height - 64)
            contentHeight: choiceForm.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            FormView {
                id: choiceForm

                width: choiceList.width
                form: root.controller.choices
            }

            // A range just added is the list's last row: it comes into view once the list has laid it out,
            // and stays there until the user moves the list.
            property bool followsNewRange: false

            function showNewRange() {
                if (choiceList.followsNewRange)
                    choiceList.contentY = Math.max(0, choiceList.contentHeight - choiceList.height)
            }

            onContentHeightChanged: choiceList.showNewRange()
            onHeightChanged: choiceList.showNewRange()
            onMovementStarted: choiceList.followsNewRange = false

            Connections {
                target: root.controller

                function onRangeAdded() {
                    choiceList.followsNewRange = true
                    choiceList.showNewRange()
                }

                function onPageChanged() {
                    choiceList.followsNewRange = false
                }
            }
        }
        // Under the choices while the day has ranges of its own: one more range.
        AvailabilityButton {
            id: addRange

            objectName: "chooserAddRange"
            anchors.top: choiceList.bottom
            anchors.topMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.controller.hasPartialRanges
            height: visible ? implicitHeight : 0
            text: qsTranslate("Localizable", "Add Partially Unavailable Time")
            onTapped: root.controller.chooserAddRange()
        }
        Row {
            id: pickers

            anchors.top: addRange.bottom
            anchors.topMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            visible: root.controller.pickersVisible

            FormTimeWheel {
                objectName: "rangeStartWheel"
                time: root.controller.rangeStart
                onPicked: time => root.controller.setRangeStart(time)
            }
            FormTimeWheel {
                objectName: "rangeEndWheel"
                time: root.controller.rangeEnd
                onPicked: time => root.controller.setRangeEnd(time)
            }
        }
    }

    // ---- the submit form
    Rectangle {
        anchors.fill: parent
        visible: root.controller.page === VXQAvailabilityViewController.Submit
        color: Theme.lightGrayBackgroundColor

        AvailabilityPageBar {
            id: submitBar

            title: qsTranslate("Localizable", "Reason For Change")

            AvailabilityButton {
                objectName: "submitCancel"
                enabled: !root.controller.writeRequest.busy
                text: qsTranslate("Localizable", "Cancel")
                onTapped: root.controller.cancelSubmit()
            }
            AvailabilityButton {
                objectName: "submitButton"
                filled: true
                enabled: root.controller.canSubmit
                text: qsTranslate("Localizable", "Submit")
                onTapped: root.controller.submit()
            }
        }
        TextArea {
            id: reasonField

            objectName: "submitReason"
            Accessible.name: qsTranslate("Localizable", "Reason")
            anchors.top: submitBar.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            height: 110
            wrapMode: TextEdit.Wrap
            placeholderText: qsTranslate("Localizable", "At least 3 characters")
            font: Theme.font(Theme.body1, "regular")
            onTextChanged: root.controller.setReason(reasonField.text)
            background: Rectangle {
                radius: 8
                color: "white"
                border.color: Theme.outlineVariant
            }

            Connections {
                target: root.controller

                function onReasonRefused(text: string) {
                    reasonField.text = text
                    reasonField.cursorPosition = text.length
                }

                // Each opening of the form starts from an empty reason, as the form's Submit does.
                function onPageChanged() {
                    if (root.controller.page === VXQAvailabilityViewController.Submit)
                        reasonField.clear()
                }
            }
        }
        Text {
            id: managersTitle

            visible: root.controller.showsManagers
            anchors.top: reasonField.bottom
            anchors.topMargin: 20
            x: 16
            text: qsTranslate("Localizable", "Select Approval Manager")
            font: Theme.font(Theme.body2, "bold")
            color: Theme.lightTextColor
        }
        Flickable {
            id: managerList

            objectName: "submitManagers"
            anchors.top: managersTitle.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            visible: root.controller.showsManagers
            contentHeight: managerForm.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            FormView {
                id: managerForm

                width: managerList.width
                form: root.controller.managers
            }
        }
    }

    // ---- the effective-date picker: the whole page on a phone, a 320 x 362 card over the dimmed window on a
    // tablet, over the screen's middle either way. Only its own buttons and Escape (as Cancel) close it.
    CardPopup {
        id: pickerPopup

        objectName: "effectiveDatePicker"
        shown: root.controller.page === VXQAvailabilityViewController.Picker
        title: qsTranslate("Localizable", "Effective Date")
        escapable: true
        cardRadius: root.controller.isPad ? 10 : 0
        // The phone's page keeps the screen's own look: nothing is dimmed around it.
        dimColor: root.controller.isPad ? Theme.dimColor : "transparent"
        width: root.controller.isPad ? Math.min(320, root.width) : root.width
        onAboutToShow: {
            const at = root.mapToItem(pickerPopup.parent, 0, 0)
            pickerPopup.x = Math.round(at.x + (root.width - pickerPopup.width) / 2)
            pickerPopup.y = Math.round(at.y + (root.height - picker.height) / 2)
        }
        onEscaped: {
            if (root.controller.page === VXQAvailabilityViewController.Picker)
                root.controller.pickerCancel()
        }

        Item {
            id: picker

            width: parent ? parent.width : 0
            height: root.controller.isPad ? Math.min(362, root.height) : root.height
            clip: true

            AvailabilityPageBar {
                id: pickerBar

                title: qsTranslate("Localizable", "Effective Date")

                AvailabilityButton {
                    objectName: "pickerCancel"
                    text: qsTranslate("Localizable", "Cancel")
                    onTapped: root.controller.pickerCancel()
                }
                AvailabilityButton {
                    objectName: "pickerDone"
                    filled: true
                    text: qsTranslate("Localizable", "Done")
                    onTapped: root.controller.pickerDone()
                }
            }
            Item {
                id: monthHeader

                anchors.top: pickerBar.bottom
                width: Math.min(parent.width, 420)
                anchors.horizontalCenter: parent.horizontalCenter
                height: root.controller.isPad ? 40 : 48

                TextButton {
                    objectName: "pickerPrevious"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "‹"
                    Accessible.name: qsTr("Previous month")
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.brandColor
                    onClicked: root.controller.pickerShowMonth(-1)
                }
                Text {
                    anchors.centerIn: parent
                    text: root.controller.pickerMonthTitle
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.darkTextColor
                }
                TextButton {
                    objectName: "pickerNext"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "›"
                    Accessible.name: qsTr("Next month")
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.brandColor
                    onClicked: root.controller.pickerShowMonth(1)
                }
            }
            GridView {
                id: grid

                anchors.top: monthHeader.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 420)
                height: cellHeight * 6
                cellWidth: width / 7
                cellHeight: root.controller.isPad ? 32 : 44
                interactive: false
                model: root.controller.pickerDays
                delegate: Item {
                    id: cell

                    required property availabilityChoiceRow row

                    objectName: "pickerDay " + cell.row.tag
                    width: grid.cellWidth
                    height: grid.cellHeight

                    Rectangle {
                        anchors.centerIn: parent
                        width: root.controller.isPad ? 28 : 36
                        height: width
                        radius: width / 2
                        color: cell.row.checked ? Theme.brandColor : "transparent"
                    }
                    Text {
                        anchors.centerIn: parent
                        text: cell.row.title
                        font: Theme.font(Theme.body1, cell.row.checked ? "bold" : "regular")
                        color: cell.row.checked ? "white" : !cell.row.enabled || cell.row.muted ? Theme.disabledTextColor : Theme.darkTextColor
                    }
                    KVRadioRow {
                        anchors.fill: parent
                        enabled: cell.row.enabled
                        pressedColor: "transparent"
                        text: cell.row.title
                        chosen: cell.row.checked
                        onClicked: root.controller.pickerSelectDay(cell.row.tag)
                    }
                }
            }
            AvailabilityButton {
                objectName: "pickerToday"
                anchors.top: grid.bottom
                anchors.topMargin: root.controller.isPad ? 8 : 12
                anchors.horizontalCenter: parent.horizontalCenter
                enabled: root.controller.pickerTodayEnabled
                text: qsTranslate("Localizable", "Today")
                onTapped: root.controller.pickerToday()
            }
        }
    }
}
