pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The list of the coworkers screen's chosen tab: who works the day, or who is off. A row the user may
// reach the coworker from unfolds on a tap to its contact actions (call, text, e-mail, in-app message);
// one row at a time per list, and each list keeps its own through a switch of tabs.
Column {
    id: root

    required property MyScheduleEveryoneElseViewModel viewModel
    /** Who works (true), or who is off. */
    property bool showsWorking: true
    /** The day's load has ended: until then the area stays empty under the spinner. */
    property bool dataLoaded: true
    property bool isPad: false

    objectName: "dayDetailsEveryoneElse"
    spacing: 4

    // A tab's empty state: its picture over its words.
    component EmptyTab: Column {
        id: empty

        required property string image
        property alias text: emptyText.text

        width: root.width
        spacing: root.isPad ? 24 : 20
        topPadding: 24

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/qt/qml/Kelvaro/MySchedule/icons/" + empty.image + ".svg"
        }
        Text {
            id: emptyText

            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.head2, "medium")
        }
    }

    // One contact action of an unfolded row: its icon, then its text.
    component ContactActionRow: Item {
        id: action

        required property string name
        required property string icon
        required property string title
        // What a screen reader says: the action with whom it reaches, never the bare number twice.
        property string spokenName: action.title

        signal triggered

        objectName: action.name
        width: parent ? parent.width : 0
        height: 56

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            ThemeIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                source: "qrc:/qt/qml/Kelvaro/MySchedule/icons/" + action.icon + ".svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: action.title
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.body1, "regular")
            }
        }
        PlainButton {
            anchors.fill: parent
            // Under the other children, so a control among them still takes its own taps.
            z: -1
            text: action.spokenName
            onClicked: action.triggered()
        }
    }

    component CoworkerRow: ContainerCard {
        id: row

        required property int index
        required property string name
        required property string detail
        required property string job
        required property string phone
        required property string email
        required property bool canMessage
        required property bool selectable
        required property bool expanded
        required property CoworkerRowsModel rows
        required property string rowPrefix

        objectName: row.rowPrefix + row.index
        width: root.width
        shadowed: false

        Column {
            width: row.width - 2 * row.padding
            spacing: 2

            // The coworker and the shift: a tap unfolds the contact actions. The button lies under the
            // column, not in it, so the column does not lay it out as one of its lines.
            Item {
                width: parent.width
                height: rowLines.implicitHeight

                Column {
                    id: rowLines

                    width: parent.width
                    spacing: 2

                    Row {
                        width: parent.width
                        spacing: 8

                        Text {
                            width: parent.width - (chevron.visible ? chevron.width + 8 : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.name
                            elide: Text.ElideRight
                            color: Theme.sysColorOnSurface
                            font: Theme.font(Theme.body1, "regular")
                        }
                        ThemeIcon {
                            id: chevron

                            objectName: row.rowPrefix + "Chevron" + row.index
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.selectable
                            // Someone off has the smaller chevron: the row holds the name alone.
                            size: row.rowPrefix === "dayDetailsNotWorking" ? 16 : 24
                            rotation: row.expanded ? 180 : 0
                            source: Theme.kvSymbol("expandMore")

                            Behavior on rotation {
                                NumberAnimation {
                                    duration: 150
                                }
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: row.detail
                        wrapMode: Text.Wrap
                        color: Theme.sysColorOnSurfaceVariantLow
                        font: Theme.font(Theme.body2, "medium")
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: row.job
                        elide: Text.ElideRight
                        color: Theme.sysColorOnSurfaceVariantLow
                        font: Theme.font(Theme.body2, "medium")
                    }
                }
                PlainButton {
                    anchors.fill: parent
                    // Under the other children, so a control among them still takes its own taps.
                    z: -1
                    enabled: row.selectable
                    text: row.name + (row.job.length > 0 ? ", " + row.job : "")
                    onClicked: row.rows.toggle(row.index)
                }
            }

            // The ways to reach the coworker that the user may use.
            Column {
                objectName: row.rowPrefix + "Actions" + row.index
                width: parent.width
                visible: row.expanded
                topPadding: 8

                KVDivider {
                    width: parent.width
                }
                ContactActionRow {
                    visible: row.phone.length > 0
                    name: row.rowPrefix + "Call" + row.index
                    icon: "phone_icon"
                    title: row.phone
                    spokenName: qsTr("Call %1").arg(row.phone)
                    onTriggered: row.rows.contact(row.index, CoworkerRowsModel.Call)
                }
                ContactActionRow {
                    visible: row.phone.length > 0
                    name: row.rowPrefix + "Text" + row.index
                    icon: "sms_icon"
                    title: row.phone
                    spokenName: qsTr("Text %1").arg(row.phone)
                    onTriggered: row.rows.contact(row.index, CoworkerRowsModel.Text)
                }
                ContactActionRow {
                    visible: row.email.length > 0
                    name: row.rowPrefix + "Email" + row.index
                    icon: "mail_outline_icon"
                    title: row.email
                    spokenName: qsTr("Email %1").arg(row.email)
                    onTriggered: row.rows.contact(row.index, CoworkerRowsModel.Email)
                }
                ContactActionRow {
                    visible: row.canMessage
                    name: row.rowPrefix + "Message" + row.index
                    icon: "kv_msg_icon"
                    title: qsTr("Send KV message")
                    onTriggered: row.rows.contact(row.index, CoworkerRowsModel.Message)
                }
            }
        }
    }

    // A failed load says so, with Retry, rather than showing a day nobody works.
    Rectangle {
        objectName: "dayDetailsEveryoneElseError"
        width: parent.width
        height: everyoneElseErrorRow.implicitHeight + 24
        radius: 12
        visible: root.viewModel.errorText.length > 0
        color: Theme.sysColorErrorContainer

        Row {
            id: everyoneElseErrorRow

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            spacing: 12

            Text {
                objectName: "dayDetailsEveryoneElseErrorText"
                width: parent.width - everyoneElseRetry.width - 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.viewModel.errorText
                wrapMode: Text.Wrap
                color: Theme.sysColorOnErrorContainer
                font: Theme.font(Theme.body2, "regular")
            }
            StyledButton {
                id: everyoneElseRetry

                objectName: "dayDetailsEveryoneElseRetry"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Retry")
                buttonStyle: MediumEmphasisButtonStyle {}
                onClicked: root.viewModel.retry()
            }
        }
    }
    // The empty states wait for the load: an empty list while it runs says nothing yet.
    EmptyTab {
        objectName: "dayDetailsNobodyWorks"
        visible: root.showsWorking && root.dataLoaded && workingRows.count === 0
                 && root.viewModel.errorText.length === 0
        image: "emptyFriendList"
        text: qsTr("No other people are scheduled at this time.")
    }
    Repeater {
        id: workingRows

        objectName: "dayDetailsWorkingRows"
        model: root.viewModel.working

        delegate: CoworkerRow {
            visible: root.showsWorking && root.dataLoaded
            rows: root.viewModel.working
            rowPrefix: "dayDetailsWorking"
        }
    }
    EmptyTab {
        objectName: "dayDetailsNotWorkingEmpty"
        visible: !root.showsWorking && root.dataLoaded && notWorkingRows.count === 0
                 && root.viewModel.errorText.length === 0
        image: "allHands"
        text: qsTr("All hands on deck!\nThe entire team is in.")
    }
    Repeater {
        id: notWorkingRows

        objectName: "dayDetailsNotWorkingRows"
        model: root.viewModel.notWorking

        delegate: CoworkerRow {
            visible: !root.showsWorking && root.dataLoaded
            rows: root.viewModel.notWorking
            rowPrefix: "dayDetailsNotWorking"
        }
    }
}
