pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The classic Everyone Else section: who works the row's day part, or who does not work then. A tap on a
// coworker unfolds the row to call, text, e-mail or message them. A shift in another store only says to
// switch stores; a failed load says so, with a way to try again.
Column {
    id: root

    required property ClassicEveryoneElseViewModel viewModel
    readonly property int block: root.viewModel.block

    objectName: "classicEveryoneElse"

    // One contact button; it says what it does to a screen reader.
    component ContactButton: ToolButton {
        id: button

        property string imageName
        property int contactAction
        property CoworkerRowsModel rows
        property int rowIndex

        width: 32
        height: 32
        opacity: button.enabled ? 1 : 0.35
        onClicked: button.rows.contact(button.rowIndex, button.contactAction)

        contentItem: ThemeIcon {
            size: 24
            source: Qt.resolvedUrl("../icons/" + button.imageName + ".svg")
        }
        background: Item {}
    }

    // The four ways to reach a coworker, under the row that unfolded.
    component ContactButtons: Column {
        id: buttons

        required property string rowPrefix
        required property int rowIndex
        required property bool hasPhone
        required property bool hasEmail
        required property bool canMessage
        required property CoworkerRowsModel rows

        width: parent ? parent.width : 0

        Row {
            x: 72
            width: parent.width - 72 - 16
            height: 52
            spacing: 16

            Image {
                y: -10
                width: 24
                height: 12
                source: Qt.resolvedUrl("../icons/ios7-icon-contact-tray-triangle-2.svg")
            }
            Item {
                width: parent.width - 24 - 4 * 32 - 5 * 16
                height: 1
            }
            ContactButton {
                objectName: buttons.rowPrefix + "Call" + buttons.rowIndex
                rows: buttons.rows
                rowIndex: buttons.rowIndex
                anchors.verticalCenter: parent.verticalCenter
                imageName: "phone-template"
                contactAction: CoworkerRowsModel.Call
                enabled: buttons.hasPhone
                Accessible.name: qsTr("Call")
            }
            ContactButton {
                objectName: buttons.rowPrefix + "Text" + buttons.rowIndex
                rows: buttons.rows
                rowIndex: buttons.rowIndex
                anchors.verticalCenter: parent.verticalCenter
                imageName: "sms-template"
                contactAction: CoworkerRowsModel.Text
                enabled: buttons.hasPhone
                Accessible.name: qsTr("Text Message")
            }
            ContactButton {
                objectName: buttons.rowPrefix + "Email" + buttons.rowIndex
                rows: buttons.rows
                rowIndex: buttons.rowIndex
                anchors.verticalCenter: parent.verticalCenter
                imageName: "message-template"
                contactAction: CoworkerRowsModel.Email
                enabled: buttons.hasEmail
                Accessible.name: qsTr("E-mail")
            }
            ContactButton {
                objectName: buttons.rowPrefix + "Message" + buttons.rowIndex
                rows: buttons.rows
                rowIndex: buttons.rowIndex
                anchors.verticalCenter: parent.verticalCenter
                imageName: "kv-logo-template"
                contactAction: CoworkerRowsModel.Message
                enabled: buttons.canMessage
                Accessible.name: qsTr("Send KV message")
            }
        }
        KVDivider {
            x: 72
            width: parent.width - 72
        }
    }

    // The contact buttons unfold and fold over 0.3 s; the rows below move with them and cover what is not
    // yet unfolded.
    component Unfolding: Item {
        id: unfolding

        required property bool expanded
        default property alias content: holder.data

        width: parent ? parent.width : 0
        height: unfolding.expanded ? holder.childrenRect.height : 0
        visible: unfolding.height > 0

        Behavior on height {
            NumberAnimation {
                duration: 300
                easing.type: Easing.Linear
            }
        }

        Item {
            id: holder

            width: parent.width
            opacity: holder.childrenRect.height > 0 ? unfolding.height / holder.childrenRect.height : 0
        }
    }

    // A day part with nobody else on it, in the My Shift card's look.
    component EmptyDayPart: Row {
        x: 20
        topPadding: 20
        bottomPadding: 20
        spacing: 8

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 2
            color: "black"

            Text {
                anchors.centerIn: parent
                width: parent.width - 4
                horizontalAlignment: Text.AlignHCenter
                // A long day-part name shrinks to fit the square.
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 7
                text: root.viewModel.dayPartName
                color: "white"
                font: Theme.font(Theme.body3, "regular")
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Not Scheduled")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "italic")
        }
    }

    Rectangle {
        width: root.width
        height: 48
        color: Theme.lightGrayBackgroundColor

        SegmentedControlView {
            objectName: "classicWorkingControl"
            anchors.fill: parent
            anchors.margins: 8
            cornerRadius: 6
            selectedItem: root.viewModel.selectedGroup
            items: [
                SegmentedControlItem {
                    asociatedId: ClassicEveryoneElseViewModel.Working
                    title: "Working This Shift"
                },
                SegmentedControlItem {
                    asociatedId: ClassicEveryoneElseViewModel.NotWorking
                    title: "NOT Working This Shift"
                }
            ]
            onItemTapped: value => root.viewModel.selectedGroup = value
        }
    }
    KVDivider {
        width: root.width
    }

    // A load that failed: said in place of the lists, with a way to load again.
    Column {
        objectName: "classicEveryoneElseFailed"
        visible: root.viewModel.failed && !root.viewModel.loading
                 && (root.block === ClassicEveryoneElseViewModel.WorkingList
                     || root.block === ClassicEveryoneElseViewModel.NotWorkingList
                     || root.block === ClassicEveryoneElseViewModel.NoDataBlock)
        x: 20
        width: root.width - 40
        topPadding: 16
        bottomPadding: 16
        spacing: 10

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Who works this day could not be loaded.")
            color: Theme.darkTextColor
            font: Theme.font(Theme.body3, "italic")
        }
        StyledButton {
            objectName: "classicEveryoneElseRetry"
            text: qsTr("Try Again")
            buttonStyle: KVMainButtonStyle {
                color: Theme.blueTextColor
                minHeight: 32
                minWidth: 160
            }
            onClicked: root.viewModel.retry()
        }
    }

    Text {
        objectName: "classicEveryoneElseNoData"
        visible: root.block === ClassicEveryoneElseViewModel.NoDataBlock && !root.viewModel.failed
                 && !root.viewModel.loading
        x: 8
        topPadding: 8
        text: qsTr("No Data")
        color: Theme.darkTextColor
        font: Theme.font(Theme.body3, "italic")
    }

    EmptyDayPart {
        objectName: "classicEveryoneElseEmptyDayPart"
        visible: root.block === ClassicEveryoneElseViewModel.WorkingList && workingRows.count === 0
                 && !root.viewModel.failed && !root.viewModel.loading
    }

    // Who works the row's day part.
    Repeater {
        id: workingRows

        objectName: "classicWorkingRows"
        model: root.block === ClassicEveryoneElseViewModel.WorkingList ? root.viewModel.working : null

        delegate: Column {
            id: working

            required property int index
            required property string name
            required property string detail
            required property string job
            required property string dayPart
            required property string status
            required property string statusImage
            required property string phone
            required property string email
            required property bool canMessage
            required property bool selectable
            required property bool expanded

            width: root.width

            KVRowButton {
                objectName: "classicWorking" + working.index
                width: parent.width
                enabled: working.selectable
                topPadding: 20
                leftPadding: 20
                rightPadding: 20
                bottomPadding: 0
                text: working.name
                Accessible.name: working.name + ", " + working.detail
                onClicked: root.viewModel.working.toggle(working.index)

                background: Rectangle {
                    color: "white"
                }
                contentItem: Row {
                    spacing: 8

                    Rectangle {
                        width: 44
                        height: 44
                        color: "black"

                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 4
                            horizontalAlignment: Text.AlignHCenter
                            // A long day-part name shrinks to fit the square.
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 7
                            text: working.dayPart
                            color: "white"
                            font: Theme.font(Theme.body2, "regular")
                        }
                    }
                    Column {
                        y: -5
                        width: Math.max(160, root.width - 40 - 52)
                        spacing: 2

                        Text {
                            text: working.name
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body2, "regular")
                        }
                        Text {
                            width: parent.width
                            text: working.detail
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: working.job
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body4, "regular")
                        }
                        Row {
                            visible: working.status !== ""
                            spacing: 6

                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: working.statusImage !== ""
                                width: 14
                                height: 14
                                source: working.statusImage !== "" ? Theme.image(working.statusImage) : ""
                            }
                            Text {
                                text: working.status
                                color: Theme.lightTextColor
                                font: Theme.font(Theme.body3, "regular")
                            }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: 10
            }
            KVDivider {
                x: 72
                width: parent.width - 72
            }
            Unfolding {
                objectName: "classicWorkingContacts" + working.index
                expanded: working.expanded

                ContactButtons {
                    rowPrefix: "classicWorking"
                    rowIndex: working.index
                    hasPhone: working.phone !== ""
                    hasEmail: working.email !== ""
                    canMessage: working.canMessage
                    rows: root.viewModel.working
                }
            }
        }
    }

    // Who does not work then.
    Repeater {
        objectName: "classicNotWorkingRows"
        model: root.block === ClassicEveryoneElseViewModel.NotWorkingList ? root.viewModel.notWorking : null

        delegate: Column {
            id: off

            required property int index
            required property string name
            required property string phone
            required property string email
            required property bool canMessage
            required property bool expanded

            width: root.width

            KVRowButton {
                objectName: "classicNotWorking" + off.index
                width: parent.width
                topPadding: 20
                leftPadding: 20
                rightPadding: 20
                bottomPadding: 0
                text: off.name
                onClicked: root.viewModel.notWorking.toggle(off.index)

                background: Rectangle {
                    color: "white"
                }
                contentItem: Text {
                    y: -5
                    text: off.name
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
            }
            Item {
                width: parent.width
                height: 10
            }
            KVDivider {
                x: 20
                width: parent.width - 20
            }
            Unfolding {
                objectName: "classicNotWorkingContacts" + off.index
                expanded: off.expanded

                ContactButtons {
                    rowPrefix: "classicNotWorking"
                    rowIndex: off.index
                    hasPhone: off.phone !== ""
                    hasEmail: off.email !== ""
                    canMessage: off.canMessage
                    rows: root.viewModel.notWorking
                }
            }
        }
    }

    // A shift in another store: its coworkers are that store's.
    Column {
        objectName: "classicEveryoneElseOtherStore"
        visible: root.block === ClassicEveryoneElseViewModel.OtherStoreNotice
        x: 20
        topPadding: 20
        bottomPadding: 20
        spacing: 30

        Repeater {
            model: 3

            delegate: Text {
                text: qsTr("Switch Stores to view Everyone Else")
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "italic")
            }
        }
    }
}
