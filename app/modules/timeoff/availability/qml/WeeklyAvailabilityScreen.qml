pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TimeOff

// My Availability by day part: the week in force with the banner of a pending change; "Edit" opens the
// edit list, whose day parts open the day editor, and "Submit" the choice of the approving manager.
ModuleScreen {
    id: root

    required property WeeklyAvailabilityViewController controller

    objectName: "weeklyAvailabilityScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        TimeOffBarButton {
            objectName: "weeklyEditButton"
            visible: root.controller.canEdit && root.controller.page === WeeklyAvailabilityViewController.Week
            enabled: root.controller.loaded && !root.controller.loadRequest.busy
            text: qsTranslate("Localizable", "Edit")
            onTapped: root.controller.edit()
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    component Banner: Rectangle {
        id: banner

        required property string text

        width: parent ? parent.width : 0
        implicitHeight: bannerText.implicitHeight + 24
        color: Theme.yellowBackgroundColor

        Text {
            id: bannerText

            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.WordWrap
            text: banner.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font: Theme.font(Theme.body2, "medium")
            color: Theme.darkTextColor
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    // ---- the week in force
    Item {
        anchors.fill: parent
        visible: root.controller.page === WeeklyAvailabilityViewController.Week

        // The list slides down to uncover the banner of a pending change and back up over it once none is
        // pending; the banner keeps its last text while it is covered.
        Banner {
            id: weekBanner

            property string shownText

            objectName: "weeklyPendingBanner"
            visible: shownText !== "" && (root.controller.hasPending || weekList.anchors.topMargin > weekList.restingMargin)
            text: shownText
            Component.onCompleted: shownText = root.controller.pendingText
        }
        Connections {
            target: root.controller

            function onChanged() {
                if (root.controller.pendingText !== "")
                    weekBanner.shownText = root.controller.pendingText
            }
        }
        ListView {
            id: weekList

            readonly property real restingMargin: root.controller.isPad ? 20 : 0

            objectName: "weeklyDays"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: (root.controller.hasPending ? weekBanner.implicitHeight : 0) + restingMargin
            Behavior on anchors.topMargin {
                NumberAnimation {
                    duration: 500
                }
            }
            width: parent.width
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            model: root.controller.days
            delegate: Rectangle {
                id: day

                required property weeklyAvailabilityRow row

                objectName: "weeklyDayRow " + day.row.dayOfWeek
                width: ListView.view.width
                // 21 points a day part under the day's name.
                height: day.row.parts.length * 21 + 38
                color: "white"

                Text {
                    id: dayName

                    x: 16
                    y: 8
                    text: day.row.dayName
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.darkTextColor
                }
                Column {
                    id: parts

                    anchors.top: dayName.bottom
                    anchors.topMargin: 2
                    x: 24
                    width: parent.width - 40

                    Repeater {
                        model: day.row.parts
                        delegate: WeeklyAvailabilityPartView {
                            required property var modelData

                            width: parts.width
                            height: 21
                            part: modelData
                        }
                    }
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }

            // Pulled down as the shell's older table lists are: the week again from the server once the finger
            // lifts 60 points down, under when it last came.
            KVRefreshControlView {
                objectName: "weeklyDaysPull"
                flickable: weekList
                updatedDate: root.controller.lastRefresh
                onRefresh: root.controller.pullToRefresh()
            }
        }
    }

    // ---- the edit list
    Item {
        anchors.fill: parent
        visible: root.controller.page === WeeklyAvailabilityViewController.EditList

        AvailabilityPageBar {
            id: editBar

            title: qsTranslate("Localizable", "Edit Availability")

            AvailabilityButton {
                objectName: "weeklyEditClose"
                // While a cancellation is sent the screen takes no touches.
                enabled: !root.controller.writeRequest.busy
                text: root.controller.hasPending ? qsTranslate("Localizable", "Back") : qsTranslate("Localizable", "Cancel")
                onTapped: root.controller.closeEdit()
            }
            AvailabilityButton {
                objectName: "weeklyEditSubmit"
                visible: !root.controller.hasPending
                enabled: root.controller.canSubmit
                filled: true
                text: qsTranslate("Localizable", "Submit")
                onTapped: root.controller.openManagerChooser()
            }
            AvailabilityButton {
                objectName: "weeklyCancelRequest"
                visible: root.controller.hasPending
                enabled: !root.controller.writeRequest.busy
                filled: true
                text: qsTranslate("Localizable", "Cancel Request")
                onTapped: root.controller.cancelPending()
            }
        }
        Banner {
            id: editBanner

            objectName: "weeklyEditBanner"
            anchors.top: editBar.bottom
            visible: root.controller.editBannerText !== ""
            height: visible ? implicitHeight : 0
            text: root.controller.editBannerText
        }
        ListView {
            objectName: "weeklyEditList"
            anchors.top: editBanner.visible ? editBanner.bottom : editBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.editRows
            delegate: Rectangle {
                id: editRow

                required property weeklyAvailabilityRow row

                // A day part pressed is drawn with the shared cells' selected background, over its white.
                readonly property bool selected: !editRow.row.isHeader && editTap.pressed
                property Item selectedBackgroundView: null

                objectName: "weeklyEditRow " + editRow.row.rowId
                width: ListView.view.width
                height: editRow.row.isHeader ? 33 : 47
                color: editRow.row.isHeader ? Theme.lightGrayBackgroundColor : "transparent"
                Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(editRow, Theme.selectedRowColor)

                Rectangle {
                    anchors.fill: parent
                    z: -2
                    visible: !editRow.row.isHeader
                    color: "white"
                }

                Text {
                    visible: editRow.row.isHeader
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: editRow.row.dayName
                    font: Theme.font(Theme.body2, "bold")
                    color: Theme.lightTextColor
                }
                WeeklyAvailabilityPartView {
                    visible: !editRow.row.isHeader
                    x: 24
                    width: parent.width - 64
                    anchors.verticalCenter: parent.verticalCenter
                    part: editRow.row.firstPart
                }
                Text {
                    visible: editRow.row.selectable
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "›"
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.lightTextColor
                }
                Rectangle {
                    // A pending change is read only.
                    anchors.fill: parent
                    visible: !editRow.row.isHeader && !editRow.row.selectable
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: editRow.row.isHeader ? 0 : 72
                    width: parent.width - x
                }
                KVRowButton {
                    id: editTap

                    anchors.fill: parent
                    visible: !editRow.row.isHeader
                    enabled: editRow.row.selectable
                    pressedColor: "transparent"
                    text: editRow.row.dayName
                    onClicked: root.controller.openDayPart(editRow.row.dayOfWeek, editRow.row.shiftId)
                }
            }
        }
    }

    // ---- the day editor
    Rectangle {
        anchors.fill: parent
        visible: root.controller.page === WeeklyAvailabilityViewController.DayEditor
        color: Theme.lightGrayBackgroundColor

        AvailabilityPageBar {
            id: editorBar

            title: root.controller.editorTitle

            AvailabilityButton {
                objectName: "weeklyEditorBack"
                text: qsTranslate("Localizable", "Back")
                onTapped: root.controller.backToEditList()
            }
            AvailabilityButton {
                objectName: "weeklyEditorDone"
                filled: true
                text: qsTranslate("Localizable", "Done")
                onTapped: root.controller.doneDayEditor()
            }
        }
        FormView {
            id: choices

            anchors.top: editorBar.bottom
            anchors.topMargin: 16
            width: parent.width
            form: root.controller.editorChoices
        }
        Column {
            anchors.top: choices.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            enabled: root.controller.editorChoice === 2
            opacity: enabled ? 1 : 0.35

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                AvailabilityButton {
                    objectName: "weeklyBeforeButton"
                    text: qsTranslate("Localizable", "Before")
                    filled: root.controller.editorBefore
                    onTapped: root.controller.setEditorBefore(true)
                }
                AvailabilityButton {
                    objectName: "weeklyAfterButton"
                    text: qsTranslate("Localizable", "After")
                    filled: !root.controller.editorBefore
                    onTapped: root.controller.setEditorBefore(false)
                }
            }
            FormTimeWheel {
                objectName: "weeklyTimeWheel"
                anchors.horizontalCenter: parent.horizontalCenter
                time: root.controller.editorTime
                onPicked: time => root.controller.setEditorTime(time)
            }
        }
    }

    // ---- the manager chooser
    Rectangle {
        anchors.fill: parent
        visible: root.controller.page === WeeklyAvailabilityViewController.ManagerChooser
        color: Theme.lightGrayBackgroundColor

        AvailabilityPageBar {
            id: chooserBar

            title: qsTranslate("Localizable", "Select Manager")

            AvailabilityButton {
                objectName: "weeklyChooserCancel"
                text: qsTranslate("Localizable", "Cancel")
                onTapped: root.controller.backToEditList()
            }
            AvailabilityButton {
                objectName: "weeklySubmitButton"
                filled: true
                enabled: !root.controller.writeRequest.busy && root.controller.canSubmit
                text: qsTranslate("Localizable", "Submit")
                onTapped: root.controller.submit(reason.text)
            }
        }
        Flickable {
            id: managerList

            objectName: "weeklyManagers"
            anchors.top: chooserBar.bottom
            anchors.topMargin: 12
            width: parent.width
            height: Math.min(contentHeight, parent.height / 2)
            contentHeight: managerForm.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            FormView {
                id: managerForm

                width: managerList.width
                form: root.controller.managers
            }
            Connections {
                target: root.controller.managers

                // Choosing a manager ends typing the reason, so the keyboard leaves the list free.
                function onRowTapped() {
                    reason.focus = false
                }
            }
        }
        TextArea {
            id: reason

            objectName: "weeklyReason"
            anchors.top: managerList.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            height: 120
            wrapMode: TextEdit.Wrap
            placeholderText: qsTranslate("Localizable", "Reason (optional)")
            Accessible.name: reason.placeholderText
            font: Theme.font(Theme.body1, "regular")
            background: Rectangle {
                radius: 8
                color: "white"
                border.color: Theme.outlineVariant
            }
        }
    }
}
