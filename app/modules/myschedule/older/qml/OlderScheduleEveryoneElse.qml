pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule
import Kelvaro.OlderSchedule

// Everyone else of the day: a day part of the day, then who works it or, on the second button, who is
// off then. A coworker's row unfolds on a tap to call, text, e-mail and in-app message (an action
// without its number, address or right is greyed); a house shift has nobody to reach.
Column {
    id: root

    required property OlderScheduleCoworkersViewController coworkers
    readonly property CoworkerRowsModel shownRows: root.coworkers.segment === 0 ? root.coworkers.working
                                                                                 : root.coworkers.notWorking

    objectName: "olderScheduleEveryoneElse"
    topPadding: 16
    bottomPadding: 24
    spacing: 8

    component Choice: Button {
        id: choice

        required property bool chosen

        flat: !choice.chosen
        highlighted: choice.chosen
        font: Theme.font(Theme.body3, "medium")
        Accessible.name: choice.text
    }

    component TrayButton: ToolButton {
        id: tray

        required property string glyph

        width: 56
        height: 48
        icon.source: "qrc:/qt/qml/Kelvaro/MySchedule/icons/" + tray.glyph + ".svg"
        icon.color: tray.enabled ? Theme.blueTextColor : "#BDBDBD"
        display: AbstractButton.IconOnly
        Accessible.name: tray.text
    }

    Text {
        objectName: "olderScheduleEveryoneElseTitle"
        x: 16
        width: root.width - 32
        wrapMode: Text.Wrap
        text: root.coworkers.title
        font: Theme.font(Theme.body3, "medium")
        color: "#6B7280"
    }

    // The day part whose coworkers show, when the day has more than one.
    Flow {
        x: 16
        width: root.width - 32
        spacing: 8
        visible: root.coworkers.dayParts.length > 1

        Repeater {
            model: root.coworkers.dayParts

            delegate: Choice {
                required property int index
                required property string modelData

                objectName: "olderScheduleCoworkersPart " + modelData
                text: modelData
                chosen: index === root.coworkers.dayPartIndex
                onClicked: root.coworkers.dayPartIndex = index
            }
        }
    }

    Row {
        x: 16
        spacing: 8

        Choice {
            objectName: "olderScheduleCoworkersWorking"
            text: qsTranslate("Localizable", "Working")
            chosen: root.coworkers.segment === 0
            onClicked: root.coworkers.segment = 0
        }
        Choice {
            objectName: "olderScheduleCoworkersNotWorking"
            text: qsTranslate("Localizable", "Not Working")
            chosen: root.coworkers.segment === 1
            onClicked: root.coworkers.segment = 1
        }
    }

    // The user works this day part in another store: its coworkers are listed there.
    Text {
        objectName: "olderScheduleCoworkersOtherStore"
        x: 16
        width: root.width - 32
        visible: root.coworkers.otherStore
        wrapMode: Text.Wrap
        text: qsTranslate("Localizable", "You are scheduled in another store at this time. Its coworkers are listed in that store's schedule.")
        font: Theme.font(Theme.body2, "light")
        color: "#6B7280"
    }

    Text {
        objectName: "olderScheduleCoworkersNone"
        x: 16
        visible: coworkerRows.count === 0 && !root.coworkers.loading && !root.coworkers.otherStore
        text: qsTranslate("Localizable", "No Employees Found")
        font: Theme.font(Theme.body2, "light")
        color: "#6B7280"
    }

    Repeater {
        id: coworkerRows

        model: root.coworkers.otherStore ? null : root.shownRows

        delegate: Column {
            id: coworker

            required property int index
            required property string name
            required property string detail
            required property string job
            required property string status
            required property string phone
            required property string email
            required property bool canMessage
            required property bool selectable
            required property bool expanded

            width: root.width

            KVRowButton {
                objectName: "olderScheduleCoworker " + coworker.name
                width: parent.width
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                color: "white"
                enabled: coworker.selectable
                text: coworker.name
                onClicked: root.coworkers.toggle(coworker.index)

                contentItem: Column {
                    spacing: 2

                    Text {
                        width: parent.width
                        text: coworker.name
                        font: Theme.font(Theme.body2, "medium")
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        visible: text.length > 0
                        width: parent.width
                        text: coworker.detail
                        font: Theme.font(Theme.body3, "regular")
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        visible: text.length > 0
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: coworker.job
                        font: Theme.font(Theme.body3, "regular")
                        color: "#6B7280"
                    }
                    Text {
                        visible: text.length > 0
                        width: parent.width
                        text: coworker.status
                        font: Theme.font(Theme.body3, "medium")
                        color: "#B45309"
                    }
                }
            }
            Row {
                objectName: "olderScheduleCoworkerTray " + coworker.name
                x: 16
                visible: coworker.expanded
                height: visible ? implicitHeight : 0
                spacing: 16

                TrayButton {
                    objectName: "olderScheduleCoworkerCall"
                    text: qsTranslate("Localizable", "Call")
                    glyph: "phone_icon"
                    enabled: coworker.phone.length > 0
                    onClicked: root.coworkers.contact(coworker.index, CoworkerRowsModel.Call)
                }
                TrayButton {
                    objectName: "olderScheduleCoworkerText"
                    text: qsTranslate("Localizable", "Text")
                    glyph: "sms_icon"
                    enabled: coworker.phone.length > 0
                    onClicked: root.coworkers.contact(coworker.index, CoworkerRowsModel.Text)
                }
                TrayButton {
                    objectName: "olderScheduleCoworkerEmail"
                    text: qsTranslate("Localizable", "E-mail")
                    glyph: "mail_outline_icon"
                    enabled: coworker.email.length > 0
                    onClicked: root.coworkers.contact(coworker.index, CoworkerRowsModel.Email)
                }
                TrayButton {
                    objectName: "olderScheduleCoworkerMessage"
                    text: qsTranslate("Localizable", "Message")
                    glyph: "kv_msg_icon"
                    enabled: coworker.canMessage
                    onClicked: root.coworkers.contact(coworker.index, CoworkerRowsModel.Message)
                }
            }
            KVDivider {
                width: parent.width
            }
        }
    }
}
