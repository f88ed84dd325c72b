pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderRoster

// One row of the older roster's list: the notes header and a note, a day part's title, a schedule's
// header, an employee's shift, a shift of the open employee, the open employee's contact actions, or the
// no-shifts message.
Item {
    id: root

    required property olderRosterRow row
    required property OlderRosterListViewController controller

    readonly property int kind: root.row.kind
    readonly property Item shown: [notesHeader, dayNote, dayPart, schedule, employee, expanded, contact, empty][root.kind]

    objectName: "olderRosterRow " + root.row.key
    height: root.shown ? root.shown.height : 0

    component ContactButton: Item {
        id: action

        property url icon
        property bool usable
        property string name
        property string label

        signal tapped()

        objectName: action.name
        width: 64
        height: 56

        // A real button while usable: a tap, Space, Return and a screen reader's press.
        PlainButton {
            anchors.fill: parent
            z: -1
            enabled: action.usable
            text: action.label
            onClicked: action.tapped()
        }
        Column {
            anchors.centerIn: parent
            spacing: 4

            ThemeIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 22
                opacity: action.usable ? 1 : 0.3
                source: action.icon
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: action.label
                font: Theme.font(Theme.body4, "regular")
                color: action.usable ? "#4D4D4D" : "#A0A0A0"
            }
        }
    }

    // ---- the day's notes
    Rectangle {
        id: notesHeader

        objectName: root.kind === OlderRosterListViewController.DayNotesHeader ? "olderRosterDayNotesHeader" : ""
        visible: root.kind === OlderRosterListViewController.DayNotesHeader
        width: parent.width
        height: 44
        color: notesPress.down ? Theme.selectedRowColor : "white"

        // Opens and closes the notes: a tap, Space, Return and a screen reader's press.
        KVRowButton {
            id: notesPress

            anchors.fill: parent
            z: -1
            enabled: notesHeader.visible
            pressedColor: "transparent"
            text: root.row.title
            onClicked: root.controller.toggleDayNotes()
        }
        Row {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 26
                source: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-bubble.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.title
                font: Theme.font(Theme.body2, "semibold")
                color: "#4D4D4D"
            }
        }
        ThemeIcon {
            objectName: "olderRosterDayNotesArrow"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            // Open, the arrow turns a quarter; closed, it comes back to pi degrees (0.0548 radians), the
            // header's resting tilt, not to 0.
            rotation: root.row.open ? 90 : Math.PI
            source: Theme.tinted(Theme.symbol("chevron.forward"), "#4D4D4D")

            Behavior on rotation {
                NumberAnimation {
                    duration: 450
                }
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Rectangle {
        id: dayNote

        visible: root.kind === OlderRosterListViewController.DayNote
        width: parent.width
        height: noteColumn.implicitHeight + 16
        color: "#FAFAFA"

        Column {
            id: noteColumn

            x: 46
            y: 8
            width: parent.width - x - 12
            spacing: 2

            Row {
                spacing: 5

                Text {
                    id: author

                    text: root.row.title
                    font: Theme.font(Theme.body2, "medium")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    anchors.baseline: author.baseline
                    text: root.row.subtitle
                    font: Theme.font(Theme.body4, "light")
                    color: "#4D4D4D"
                }
            }
            Text {
                objectName: "olderRosterDayNoteMessage"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.row.detail
                font: Theme.font(Theme.body3, "regular")
                color: Theme.sysColorOnSurface
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    // ---- headings
    Rectangle {
        id: dayPart

        visible: root.kind === OlderRosterListViewController.DayPart
        width: parent.width
        height: 46
        color: Theme.lightGrayBackgroundColor

        Text {
            objectName: root.kind === OlderRosterListViewController.DayPart ? "olderRosterDayPart " + root.row.title : ""
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            text: root.row.title
            font: Theme.font(Theme.body2, "semibold")
            color: "#4D4D4D"
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Rectangle {
        id: schedule

        visible: root.kind === OlderRosterListViewController.Schedule
        width: parent.width
        height: 33
        color: "#F7F7F7"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.row.title
            font: Theme.font(Theme.body3, "semibold")
            color: Theme.brandColor
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    // ---- an employee's shift
    Rectangle {
        id: employee

        visible: root.kind === OlderRosterListViewController.Employee
        width: parent.width
        height: 85
        color: root.row.selected ? "#EAF6FB" : (employeePress.down ? Theme.selectedRowColor : "white")

        // Opens the employee's shifts and contacts: a tap, Space, Return and a screen reader's press.
        KVRowButton {
            id: employeePress

            anchors.fill: parent
            z: -1
            enabled: employee.visible && root.row.expandable
            pressedColor: "transparent"
            text: root.row.title
            onClicked: root.controller.toggleRow(root.row.key)
        }

        Rectangle {
            id: avatar

            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: "#D8D8D8"

            ThemeIcon {
                anchors.centerIn: parent
                size: 28
                source: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-avatar.svg"
            }
            // The employee's photo over the placeholder, once it has loaded.
            CachedAsyncImage {
                objectName: "olderRosterPhoto"
                anchors.fill: parent
                circular: true
                fillMode: ImageCanvas.AspectFill
                urlCache: root.controller.photos
                url: root.controller.photos ? root.row.photo : ""
            }
        }

        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 12
            anchors.right: hoursColumn.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                spacing: 6

                Text {
                    text: root.row.title
                    font: Theme.font(Theme.body1, "medium")
                    color: Theme.sysColorOnSurface
                }
                Rectangle {
                    objectName: "olderRosterTimeOffMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.row.timeoff
                    width: 14
                    height: 14
                    radius: 7
                    color: "#F5A623"
                }
                Rectangle {
                    objectName: "olderRosterReleasedMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.row.released
                    width: releasedText.implicitWidth + 10
                    height: 16
                    radius: 8
                    color: "#FFF3DC"

                    Text {
                        id: releasedText

                        anchors.centerIn: parent
                        text: qsTranslate("Localizable", "Released")
                        font: Theme.font(Theme.body4, "medium")
                        color: "#9A6200"
                    }
                }
            }
            Text {
                text: root.row.subtitle
                font: Theme.font(Theme.body2, "regular")
                color: Theme.sysColorOnSurface
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: root.row.detail
                font: Theme.font(Theme.body3, "regular")
                color: "#4D4D4D"
            }
            Text {
                text: root.row.phone
                font: Theme.font(Theme.body3, "light")
                color: "#4D4D4D"
            }
        }

        Column {
            id: hoursColumn

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                anchors.right: parent.right
                text: root.row.hours
                font: Theme.font(Theme.body3, "regular")
                color: "#4D4D4D"
            }
            Rectangle {
                anchors.right: parent.right
                visible: root.row.overtime.length > 0
                width: overtimeText.implicitWidth + 8
                height: 16
                radius: 3
                color: "#CC0000"

                Text {
                    id: overtimeText

                    anchors.centerIn: parent
                    text: root.row.overtime
                    font: Theme.font(Theme.body4, "regular")
                    color: "white"
                }
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Rectangle {
        id: expanded

        visible: root.kind === OlderRosterListViewController.ExpandedShift
        width: parent.width
        height: 44
        color: "#F4FAFD"

        Column {
            x: 68
            anchors.verticalCenter: parent.verticalCenter

            Text {
                text: root.row.title
                font: Theme.font(Theme.body2, "regular")
                color: Theme.sysColorOnSurface
            }
            Text {
                text: root.row.subtitle
                font: Theme.font(Theme.body3, "regular")
                color: "#4D4D4D"
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Rectangle {
        id: contact

        objectName: root.kind === OlderRosterListViewController.Contact ? "olderRosterContactRow" : ""
        visible: root.kind === OlderRosterListViewController.Contact
        width: parent.width
        height: 64
        color: "#F4FAFD"

        Row {
            anchors.centerIn: parent
            spacing: 16

            ContactButton {
                name: "olderRosterCallButton"
                icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-phone.svg"
                label: qsTranslate("Localizable", "Call")
                usable: root.row.canCall
                onTapped: root.controller.callEmployee(root.row.employeeId)
            }
            ContactButton {
                name: "olderRosterTextButton"
                icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-sms.svg"
                label: qsTranslate("Localizable", "Text")
                usable: root.row.canCall
                onTapped: root.controller.textEmployee(root.row.employeeId)
            }
            ContactButton {
                name: "olderRosterEmailButton"
                icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-mail.svg"
                label: qsTranslate("Localizable", "E-mail")
                usable: root.row.canEmail
                onTapped: root.controller.emailEmployee(root.row.employeeId)
            }
            ContactButton {
                name: "olderRosterMessageButton"
                icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-message.svg"
                label: qsTranslate("Localizable", "Message")
                usable: root.row.canMessage
                onTapped: root.controller.messageEmployee(root.row.employeeId)
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Rectangle {
        id: empty

        objectName: root.kind === OlderRosterListViewController.NoShifts ? "olderRosterNoShifts" : ""
        visible: root.kind === OlderRosterListViewController.NoShifts
        width: parent.width
        height: 65
        color: "white"

        Text {
            anchors.centerIn: parent
            text: root.row.title
            font: Theme.font(Theme.body2, "regular")
            color: "#4D4D4D"
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
}
