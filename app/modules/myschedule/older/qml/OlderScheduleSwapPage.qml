pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// The swap sheet: the shift to give, the coworkers' shifts the server offers for it by day, and for
// the one chosen both shifts side by side with the overlap warning and the six reasons ("Other" asks
// for the user's own words). Done asks for confirmation before the swap is sent.
Rectangle {
    id: root

    required property OlderScheduleSwapViewController controller

    readonly property bool onList: !root.controller.withShown
    readonly property bool onOther: root.controller.otherShown

    objectName: "olderScheduleSwapPage"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.onOther ? qsTranslate("Localizable", "SwapShiftReason") : qsTranslate("Localizable", "Swap Shift")
        leadingName: root.onList ? "olderScheduleSwapCancel" : "olderScheduleSwapBack"
        leadingTitle: root.onList ? qsTranslate("Localizable", "Cancel") : qsTranslate("Localizable", "Back")
        trailingTitle: root.onList ? "" : qsTranslate("Localizable", "Done")
        trailingName: "olderScheduleSwapDone"
        trailingEnabled: !root.controller.request.busy
        // The sheet stays while its swaps load or its swap is sent: its Cancel says so.
        leadingEnabled: !root.controller.request.busy
        onLeadingTapped: {
            if (root.onOther)
                root.controller.closeOther()
            else if (!root.onList)
                root.controller.closeWith()
            else
                root.controller.cancel()
        }
        onTrailingTapped: root.controller.done()
    }

    component SectionTitle: Text {
        x: 16
        height: 40
        verticalAlignment: Text.AlignBottom
        bottomPadding: 6
        font: Theme.font(Theme.body4, "medium")
        color: "#6B7280"
    }

    component ShiftCard: Rectangle {
        id: card

        property string title
        property string subtitle

        width: parent ? parent.width : 0
        height: cardColumn.implicitHeight + 24
        color: "white"

        Column {
            id: cardColumn

            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                width: parent.width
                elide: Text.ElideRight
                text: card.title
                font: Theme.font(Theme.body2, "medium")
                color: Theme.sysColorOnSurface
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: card.subtitle
                font: Theme.font(Theme.body3, "regular")
                color: "#4D4D4D"
            }
        }
    }

    // The list of the coworkers' shifts.
    Item {
        visible: root.onList
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            id: mine

            width: parent.width

            SectionTitle {
                text: qsTranslate("Localizable", "MY SHIFT TO RELEASE")
            }
            ShiftCard {
                objectName: "olderScheduleSwapMine"
                title: root.controller.title
                subtitle: root.controller.subtitle
            }
        }

        ListView {
            objectName: "olderScheduleSwapList"
            anchors.top: mine.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.rows
            delegate: Item {
                id: swapEntry

                required property olderScheduleSwapRow row

                readonly property bool isShift: swapEntry.row.shiftId !== ""

                objectName: "olderScheduleSwapRow " + swapEntry.row.key
                width: ListView.view.width
                height: swapEntry.row.header ? 40 : (swapEntry.isShift ? shiftText.implicitHeight + 20 : 64)

                Text {
                    visible: swapEntry.row.header
                    x: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    text: swapEntry.row.title.toUpperCase()
                    font: Theme.font(Theme.body4, "medium")
                    color: "#6B7280"
                }
                Text {
                    visible: !swapEntry.row.header && !swapEntry.isShift
                    anchors.centerIn: parent
                    text: swapEntry.row.title
                    font: Theme.font(Theme.body2, "light")
                    color: "#6B7280"
                }
                KVRowButton {
                    objectName: "olderScheduleSwapWith_" + swapEntry.row.shiftId
                    visible: swapEntry.isShift
                    anchors.fill: parent
                    color: "white"
                    text: swapEntry.row.title + ", " + swapEntry.row.subtitle + ", " + swapEntry.row.detail
                    onClicked: root.controller.chooseShift(swapEntry.row.shiftId)

                    Column {
                        id: shiftText

                        x: 16
                        y: 10
                        width: parent.width - 48
                        spacing: 2

                        Text {
                            text: swapEntry.row.title
                            font: Theme.font(Theme.body2, "medium")
                            color: Theme.sysColorOnSurface
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: swapEntry.row.subtitle
                            font: Theme.font(Theme.body3, "regular")
                            color: "#4D4D4D"
                        }
                        Text {
                            text: swapEntry.row.detail
                            font: Theme.font(Theme.body4, "regular")
                            color: "#6B7280"
                        }
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: "›"
                        font: Theme.font(Theme.head4, "regular")
                        color: "#9CA3AF"
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 16
                        width: parent.width - 16
                    }
                }
            }
        }
    }

    // Both shifts, the warning and the reasons.
    Flickable {
        visible: !root.onList && !root.onOther
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: withColumn.implicitHeight + 16
        clip: true

        Column {
            id: withColumn

            width: parent.width

            OlderScheduleOverlapWarning {
                objectName: "olderScheduleSwapOverlap"
                x: 16
                width: parent.width - 32
                text: root.controller.overlap
            }
            SectionTitle {
                text: qsTranslate("Localizable", "MY SHIFT TO RELEASE")
            }
            // Both shifts with their days, side by side.
            ShiftCard {
                objectName: "olderScheduleSwapMineWith"
                title: root.controller.title
                subtitle: root.controller.dateText + "\n" + root.controller.subtitle
            }
            SectionTitle {
                text: qsTranslate("Localizable", "SWAP WITH")
            }
            ShiftCard {
                objectName: "olderScheduleSwapTheirs"
                title: root.controller.withTitle
                subtitle: root.controller.withSubtitle
            }
            SectionTitle {
                text: qsTranslate("Localizable", "REASON")
            }
            Repeater {
                model: root.controller.reasonTitles

                delegate: Rectangle {
                    id: swapReasonRow

                    required property int index
                    required property string modelData

                    objectName: "olderScheduleSwapReason_" + swapReasonRow.index
                    width: parent.width
                    height: 48
                    color: "white"

                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: swapReasonRow.modelData
                        font: Theme.font(Theme.body2, "regular")
                        color: Theme.sysColorOnSurface
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        visible: swapReasonRow.index === root.controller.reasonCode
                        text: "✓"
                        font: Theme.font(Theme.body1, "bold")
                        color: Theme.sysColorPrimary
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        x: 16
                        width: parent.width - 16
                    }
                    KVRadioRow {
                        anchors.fill: parent
                        pressedColor: "transparent"
                        chosen: swapReasonRow.index === root.controller.reasonCode
                        text: swapReasonRow.modelData
                        onClicked: root.controller.chooseReason(swapReasonRow.index)
                    }
                }
            }
        }
    }

    Rectangle {
        visible: root.onOther
        anchors.top: bar.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        height: 160
        radius: 6
        color: "white"
        border.color: "#D1D5DB"

        TextArea {
            id: swapReason

            objectName: "olderScheduleSwapReasonText"
            Accessible.name: qsTranslate("Localizable", "Reason")
            anchors.fill: parent
            wrapMode: TextEdit.Wrap
            text: root.controller.reason
            font: Theme.font(Theme.body2, "regular")
            background: null
            // The keyboard is up for the words when their step opens.
            onVisibleChanged: if (swapReason.visible) swapReason.forceActiveFocus()
            onTextChanged: {
                // An edit past the limit is refused whole.
                if (!root.controller.setReason(swapReason.text))
                    swapReason.text = root.controller.reason
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.controller.request.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    // Its failures and confirmation show over the sheet.
    AlertView {
        presenter: root.controller.alerts
    }
}
