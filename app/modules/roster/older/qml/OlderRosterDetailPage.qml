pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderRoster

// The employee of a shift: name, times with the day part, schedule, job and location, a pending trade,
// the hours (overtime in red), and call, text, e-mail and, with the right, in-app message. An action that
// cannot be used is greyed and takes no tap.
Rectangle {
    id: root

    required property OlderRosterDetailController controller
    readonly property olderRosterDetail detail: root.controller.detail

    objectName: "olderRosterDetailPage"
    color: Theme.lightGrayBackgroundColor

    component ActionRow: Rectangle {
        id: action

        property url icon
        property string label
        property string detailText
        property bool usable
        property string name

        signal tapped()

        objectName: action.name
        width: parent ? parent.width : 0
        height: 50
        color: actionPress.down ? Theme.selectedRowColor : "white"

        // A real button while usable: a tap, Space, Return and a screen reader's press.
        PlainButton {
            id: actionPress

            anchors.fill: parent
            z: -1
            enabled: action.usable
            text: action.label
            onClicked: action.tapped()
        }

        ThemeIcon {
            id: actionIcon

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            opacity: action.usable ? 1 : 0.3
            source: action.icon
        }
        Text {
            anchors.left: actionIcon.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: action.label
            font: Theme.font(Theme.body2, "regular")
            color: action.usable ? "#212121" : "#999999"
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: action.detailText
            font: Theme.font(Theme.body3, "regular")
            color: action.usable ? "#666666" : "#999999"
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Column {
        width: parent.width

        Rectangle {
            width: parent.width
            height: 86
            color: "white"

            Rectangle {
                id: avatar

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 54
                height: 54
                radius: 27
                color: "#D8D8D8"

                ThemeIcon {
                    anchors.centerIn: parent
                    size: 34
                    source: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-avatar.svg"
                }
                // The employee's photo over the placeholder, once it has loaded.
                CachedAsyncImage {
                    objectName: "olderRosterPhoto"
                    anchors.fill: parent
                    circular: true
                    fillMode: ImageCanvas.AspectFill
                    urlCache: root.controller.photos
                    url: root.controller.photos ? root.detail.photo : ""
                }
            }
            Column {
                anchors.left: avatar.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "olderRosterDetailName"
                    text: root.detail.name
                    font: Theme.font(Theme.body1, "medium")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    text: root.detail.duration
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.detail.scheduleLocation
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
            width: parent.width
            height: 44
            color: "white"

            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    objectName: "olderRosterDetailHours"
                    text: root.detail.hours
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                Text {
                    visible: root.detail.overtime.length > 0
                    text: root.detail.overtime
                    font: Theme.font(Theme.body2, "regular")
                    color: "#CC0000"
                }
                Text {
                    visible: root.detail.stateCode.length > 0
                    text: "⇄ " + root.detail.stateCode
                    font: Theme.font(Theme.body3, "regular")
                    color: "#666666"
                }
            }
        }

        Item {
            width: parent.width
            height: 24
        }

        ActionRow {
            name: "olderRosterDetailCall"
            icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-phone.svg"
            label: qsTranslate("Localizable", "Call")
            detailText: root.detail.phone
            usable: root.detail.canCall
            onTapped: root.controller.callEmployee(root.detail.employeeId)
        }
        ActionRow {
            name: "olderRosterDetailText"
            icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-sms.svg"
            label: qsTranslate("Localizable", "Text")
            detailText: root.detail.phone
            usable: root.detail.canCall
            onTapped: root.controller.textEmployee(root.detail.employeeId)
        }
        ActionRow {
            name: "olderRosterDetailEmail"
            icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-mail.svg"
            label: qsTranslate("Localizable", "E-mail")
            detailText: root.detail.email
            usable: root.detail.canEmail
            onTapped: root.controller.emailEmployee(root.detail.employeeId)
        }
        ActionRow {
            name: "olderRosterDetailMessage"
            visible: root.detail.showsMessage
            icon: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-message.svg"
            label: qsTranslate("Localizable", "Message")
            usable: root.detail.showsMessage
            onTapped: root.controller.messageEmployee(root.detail.employeeId)
        }
    }
}
