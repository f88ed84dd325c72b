pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Roster

// One entry of the roster list, drawn as its kind says; every text comes from the controller. Only the
// entry's own kind is made (a repeater of one each): each entry making every kind, hidden, was most of
// the main thread's work for the list's first frame.
Column {
    id: root

    required property RosterMasterListViewController controller
    required property int kind
    required property string key
    required property string title
    required property string subtitle
    required property string body
    required property string phone
    required property string hours
    required property string overtime
    required property string remark
    required property bool consentRemark
    required property var badges
    required property bool noteMark
    required property string wellness
    required property url photo
    required property bool expanded
    required property bool last
    required property string positions
    required property string mealsAndBreaks
    required property bool editMark
    required property bool canCall
    required property bool canEmail
    required property string shiftId
    required property string employeeId
    required property font titleFont
    required property font subtitleFont
    required property color textColor

    objectName: "rosterEntry " + root.key

    // The contact strip's round buttons.
    component ContactButton: PlainButton {
        id: contactButton

        property url image
        property string name

        objectName: contactButton.name
        width: 35
        height: 35
        opacity: contactButton.enabled ? 1 : 0.3
        // A tap gives it no focus of its own; Tab still reaches it.
        focusPolicy: Qt.TabFocus

        background: Rectangle {
            radius: width / 2
            color: "white"
            border.color: contactButton.visualFocus ? Theme.brandColor : Theme.outlineVariant
            border.width: contactButton.visualFocus ? 2 : 1
        }
        ThemeIcon {
            anchors.centerIn: parent
            size: 22
            source: contactButton.image
        }
    }

    // ---- the search by employee, the list's first row
    Repeater {
        model: root.kind === RosterListModel.Search ? 1 : 0

        delegate: Rectangle {
            id: searchRow

            width: root.width
            height: search.height + 1
            color: "white"

            SearchBar {
                id: search

                objectName: "rosterSearchBar"
                // On a tablet the search row stops 50 points short of the list's width.
                width: root.controller.isPad ? searchRow.width - 50 : searchRow.width
                height: 50
                textFont: Theme.font(Theme.body1, "light")
                placeholder: qsTranslate("Localizable", "Employee")
                returnEndsEditing: true
                text: root.controller.searchText
                onTextEdited: text => root.controller.setSearchText(text)
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
            // A scroll of the list puts the keyboard away.
            Connections {
                target: root.ListView.view

                function onMovementStarted() {
                    search.endEditing()
                }
            }
        }
    }

    // ---- the day's notes: the header opens and closes them
    Repeater {
        model: root.kind === RosterListModel.DayNotesHeader ? 1 : 0

        delegate: PlainButton {
            id: notesHeader

            objectName: "rosterDayNotesHeader"
            width: root.width
            height: 44
            // A tap gives it no focus of its own; Tab still reaches the header.
            focusPolicy: Qt.TabFocus
            text: root.title
            onClicked: root.controller.toggleDayNotes()

            background: Rectangle {
                color: "white"
                border.width: notesHeader.visualFocus ? 2 : 0
                border.color: Theme.brandColor
            }

            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                ThemeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 26
                    source: Qt.resolvedUrl("icons/roster-bubble.svg")
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.title
                    font: Theme.font(Theme.body2, "regular")
                    color: "#4D4D4D"
                }
            }
            ThemeIcon {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                source: Theme.tinted(Theme.symbol(root.expanded ? "chevron.up" : "chevron.down"), "#4D4D4D")
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }

    Repeater {
        model: root.kind === RosterListModel.DayNote ? 1 : 0

        delegate: Rectangle {
            id: dayNote

            width: root.width
            height: noteColumn.implicitHeight + 16
            color: "#FAFAFA"

            Column {
                id: noteColumn

                x: 46
                y: 8
                width: parent.width - x - 12
                spacing: 2

                Row {
                    spacing: 8

                    Text {
                        text: root.title
                        font: Theme.font(Theme.body2, "medium")
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        anchors.baseline: parent.children[0].baseline
                        text: root.subtitle
                        font: Theme.font(Theme.body4, "light")
                        color: "#4D4D4D"
                    }
                }
                Text {
                    objectName: "rosterDayNoteMessage"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.body
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurface
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
                visible: root.last
            }
        }
    }

    // ---- headings
    Repeater {
        model: root.kind === RosterListModel.DayPart ? 1 : 0

        delegate: Rectangle {
            id: dayPart

            width: root.width
            height: 40
            color: "#E4E4E4"

            Text {
                objectName: "rosterDayPartTitle"
                x: 10
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 5
                text: root.title
                font: Theme.font(Theme.body2, "regular")
                color: Theme.sysColorOnSurface
            }
        }
    }

    Repeater {
        model: root.kind === RosterListModel.Schedule ? 1 : 0

        delegate: Item {
            id: schedule

            width: root.width
            height: 35

            Text {
                objectName: "rosterScheduleTitle"
                x: 10
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 2
                text: root.title
                font: Theme.font(Theme.body2, "regular")
                color: Theme.sysColorOnSurfaceVariant
            }
        }
    }

    // ---- a shift row
    Repeater {
        model: root.kind === RosterListModel.Row ? 1 : 0

        delegate: Rectangle {
            id: row

            objectName: "rosterRow " + root.shiftId
            width: root.width
            height: Math.max(64, rowContent.implicitHeight + 15)
            // A tap opens or closes the row; it leaves no selection drawn on it.
            color: "white"

            KVDivider {
                width: parent.width
            }

            Item {
                id: avatar

                x: 10
                y: 10
                width: 44
                height: 44

                ThemeIcon {
                    anchors.fill: parent
                    size: 44
                    source: Qt.resolvedUrl("icons/roster-avatar.svg")
                    visible: photoImage.status !== Image.Ready
                }
                Image {
                    id: photoImage

                    anchors.fill: parent
                    source: root.photo
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                }
            }

            Column {
                id: rowContent

                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.right: hoursColumn.left
                anchors.rightMargin: 6
                y: 10
                spacing: 1

                Text {
                    objectName: "rosterRowName"
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.title
                    font: Theme.font(Theme.body2, "regular")
                    color: "black"
                }
                Text {
                    objectName: "rosterRowTime"
                    text: root.subtitle
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                }
                Row {
                    width: parent.width
                    spacing: 5

                    Text {
                        id: jobText

                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - badgeRow.width - (badgeRow.width > 0 ? 5 : 0))
                        elide: Text.ElideRight
                        text: root.body
                        font: Theme.font(Theme.body3, "regular")
                        color: Qt.rgba(103 / 255, 103 / 255, 103 / 255, 1)
                    }
                    Row {
                        id: badgeRow

                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5

                        Repeater {
                            model: root.badges

                            // A 16-point circle in the attribute's colour with its letter.
                            Rectangle {
                                id: badge

                                required property var modelData

                                objectName: "rosterBadge " + badge.modelData.letter
                                width: 16
                                height: 16
                                radius: 8
                                color: badge.modelData.color

                                Text {
                                    anchors.centerIn: parent
                                    text: badge.modelData.letter
                                    font: Theme.font(Theme.body3, "regular")
                                    color: "black"
                                }
                            }
                        }
                    }
                }
                Text {
                    visible: text.length > 0
                    text: root.phone
                    font: Theme.font(Theme.body3, "regular")
                    color: Qt.rgba(103 / 255, 103 / 255, 103 / 255, 1)
                }
                // "Requires consent" on its lemon-yellow tag; a schedule remark as plain text.
                Rectangle {
                    objectName: "rosterRowRemark"
                    visible: root.remark.length > 0
                    width: remarkText.implicitWidth + (root.consentRemark ? 16 : 0)
                    height: remarkText.implicitHeight + (root.consentRemark ? 2 : 0)
                    radius: root.consentRemark ? 8 : 0
                    color: root.consentRemark ? Qt.rgba(0.97, 0.94, 0.6, 1) : "transparent"

                    Text {
                        id: remarkText

                        anchors.centerIn: parent
                        text: root.remark
                        font: Theme.font(Theme.body3, "regular")
                        color: "black"
                    }
                }
            }

            Column {
                id: hoursColumn

                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 10
                width: root.hours.length > 0 ? Math.max(60, hoursText.implicitWidth) : 0
                spacing: 2

                Text {
                    id: hoursText

                    objectName: "rosterRowHours"
                    anchors.right: parent.right
                    text: root.hours
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                }
                Rectangle {
                    anchors.right: parent.right
                    visible: root.overtime.length > 0
                    width: overtimeText.implicitWidth + 6
                    height: overtimeText.implicitHeight
                    color: Theme.redBackgroundColor

                    Text {
                        id: overtimeText

                        anchors.centerIn: parent
                        text: root.overtime
                        font: Theme.font(Theme.body2, "regular")
                        color: "white"
                    }
                }
                ThemeIcon {
                    objectName: "rosterRowNoteMark"
                    anchors.right: parent.right
                    visible: root.noteMark
                    size: 18
                    source: Qt.resolvedUrl("icons/roster-note.svg")
                }
                // The employee's health survey answer, for a user who sees it.
                Image {
                    objectName: "rosterRowWellness " + root.wellness
                    anchors.right: parent.right
                    visible: root.wellness.length > 0
                    width: 16
                    height: 16
                    sourceSize.width: 32
                    sourceSize.height: 32
                    source: visible ? Theme.image(root.wellness) : ""
                }
            }

            KVRowButton {
                id: rowTap

                anchors.fill: parent
                pressedColor: "transparent"
                // A tap gives it no focus of its own; Tab still reaches the row.
                focusPolicy: Qt.TabFocus
                text: root.title + ", " + root.subtitle + ", " + root.hours
                onClicked: root.controller.toggleRow(root.shiftId)
            }
        }
    }

    // ---- what an expanded row opens
    Repeater {
        model: root.kind === RosterListModel.OtherShift ? 1 : 0

        delegate: Rectangle {
            id: otherShift

            objectName: "rosterOtherShift " + root.shiftId
            width: root.width
            height: otherColumn.y + otherColumn.implicitHeight + (root.last ? 16 : 8) + 0.5
            color: "#F7F8FA"

            // A tap anywhere on the shift opens the shift form on it, for a user who may edit shifts (the
            // pencil only marks that); "View More" above it takes its own taps.
            KVRowButton {
                objectName: "rosterOtherShiftButton " + root.shiftId
                anchors.fill: parent
                enabled: root.editMark
                // A tap gives it no focus of its own; Tab still reaches it.
                focusPolicy: Qt.TabFocus
                text: qsTranslate("Localizable", "Edit Shift") + ", " + root.title + ", " + root.subtitle
                onClicked: root.controller.editShift(root.shiftId)
            }

            Column {
                id: otherColumn

                x: 65
                y: 8
                width: parent.width - x - 10
                spacing: 2

                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.title
                    font: Theme.font(Theme.body3, "medium")
                    color: Theme.sysColorOnSurface
                }
                Row {
                    spacing: 10

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.subtitle
                        font: Theme.font(Theme.body3, "regular")
                        color: Theme.sysColorOnSurface
                    }
                    // The mark of a shift the user may edit.
                    ThemeIcon {
                        objectName: "rosterEditShift " + root.shiftId
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.editMark
                        size: 15
                        source: Theme.tinted(Theme.symbol("square.and.pencil"), Theme.brandColor)
                    }
                }
                Text {
                    visible: root.positions.length > 0
                    topPadding: 6
                    text: qsTranslate("Localizable", "Positions")
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurfaceVariantLow
                }
                Text {
                    visible: root.positions.length > 0
                    text: root.positions
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    visible: root.mealsAndBreaks.length > 0
                    topPadding: 6
                    text: qsTranslate("Localizable", "Meals & Breaks")
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurfaceVariantLow
                }
                Text {
                    visible: root.mealsAndBreaks.length > 0
                    text: root.mealsAndBreaks
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    visible: root.body.length > 0
                    topPadding: 6
                    text: qsTranslate("Localizable", "Shift Notes")
                    font: Theme.font(Theme.body3, "regular")
                    color: Qt.rgba(103 / 255, 103 / 255, 103 / 255, 1)
                }
                Text {
                    id: noteBody

                    objectName: "rosterOtherShiftNote " + root.shiftId
                    visible: root.body.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: root.body
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurface

                    // A cut note opens whole at a tap on it, as at "View More"; the tap stops here, short of
                    // the shift's own button beneath.
                    MouseArea {
                        anchors.fill: parent
                        enabled: noteBody.truncated
                        onClicked: root.controller.showShiftNote(root.shiftId)
                    }
                }
                TextButton {
                    objectName: "rosterViewMore " + root.shiftId
                    visible: root.body.length > 0 && noteBody.truncated
                    text: qsTranslate("Localizable", "View More")
                    // A tap gives it no focus of its own; Tab still reaches it.
                    focusPolicy: Qt.TabFocus
                    font: Theme.font(Theme.body3, "regular")
                    color: Qt.rgba(0.05, 0.64, 0.82, 1)

                    onClicked: root.controller.showShiftNote(root.shiftId)
                }
            }
            // Under every shift, the last one's further down.
            KVDivider {
                objectName: "rosterOtherShiftSeparator " + root.shiftId
                anchors.bottom: parent.bottom
                x: 65
                width: parent.width - x
                height: 0.5
                color: "#C8C7CC"
            }
        }
    }

    Repeater {
        model: root.kind === RosterListModel.Contact ? 1 : 0

        delegate: Rectangle {
            id: contact

            width: root.width
            height: 60
            color: "#F7F8FA"

            // The small pointer above the buttons, towards the row.
            Canvas {
                objectName: "rosterContactArrow"
                x: 45
                y: 0
                width: 16
                height: 10
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = "#C8C7CC"
                    ctx.beginPath()
                    ctx.moveTo(0, height)
                    ctx.lineTo(width / 2, 0)
                    ctx.lineTo(width, height)
                    ctx.closePath()
                    ctx.fill()
                }
            }

            Row {
                x: 60
                y: 10 + (parent.height - 10 - height) / 2
                spacing: 15

                ContactButton {
                    name: "rosterCallButton"
                    image: Qt.resolvedUrl("icons/roster-phone.svg")
                    enabled: root.canCall
                    text: qsTranslate("Localizable", "Call")
                    onClicked: root.controller.call(root.employeeId)
                }
                ContactButton {
                    name: "rosterTextButton"
                    image: Qt.resolvedUrl("icons/roster-sms.svg")
                    enabled: root.canCall
                    text: qsTranslate("Localizable", "Text")
                    onClicked: root.controller.sendText(root.employeeId)
                }
                ContactButton {
                    name: "rosterEmailButton"
                    image: Qt.resolvedUrl("icons/roster-mail.svg")
                    enabled: root.canEmail
                    text: qsTranslate("Localizable", "Email")
                    onClicked: root.controller.sendEmail(root.employeeId)
                }
                ContactButton {
                    name: "rosterMessageButton"
                    image: Qt.resolvedUrl("icons/roster-message.svg")
                    text: qsTranslate("Localizable", "Message")
                    onClicked: root.controller.sendMessage(root.employeeId)
                }
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }

    // ---- no shifts
    Repeater {
        model: root.kind === RosterListModel.Empty ? 1 : 0

        delegate: Item {
            id: empty

            objectName: "rosterEmptyState"
            width: root.width
            height: emptyColumn.implicitHeight + 140

            Column {
                id: emptyColumn

                y: 100
                width: parent.width
                spacing: 8

                // The picture, 16 points above the texts with the column's spacing.
                Item {
                    visible: root.body.length > 0
                    width: parent.width
                    height: 200 + 8

                    ThemeIcon {
                        objectName: "rosterEmptyImage"
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 200
                        source: parent.visible ? Theme.kvSymbol(root.body) : ""
                    }
                }
                // The texts in the empty state's own fonts and colour.
                Text {
                    objectName: "rosterEmptyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.title
                    font: root.titleFont
                    color: root.textColor
                }
                Text {
                    objectName: "rosterEmptyDescription"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.subtitle
                    font: root.subtitleFont
                    color: root.textColor
                }
            }
        }
    }
}
