pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// One row of the week list: a week's header with its posting, or a day with its approved time off and a
// line per shift of the user's and per day part with shifts to pick up; a tapped day opens its detail.
Item {
    id: root

    required property olderScheduleRow row
    required property OlderScheduleListViewController controller

    readonly property bool isHeader: root.row.kind === OlderScheduleListViewController.WeekHeader

    objectName: root.isHeader ? "olderScheduleWeekHeader" + root.row.weekIndex
                              : "olderScheduleDay_" + root.row.weekIndex + "_" + root.row.dayIndex
    height: root.isHeader ? (root.row.hoursText.length > 0 ? 72 : 36) : Math.max(56, dayColumn.implicitHeight + 20)

    Rectangle {
        visible: root.isHeader
        anchors.fill: parent
        color: "#EDEFF2"

        // A tap on the week's title opens its posting status.
        KVRowButton {
            objectName: "olderScheduleWeekTitle" + root.row.weekIndex
            width: parent.width
            height: 36
            color: "transparent"
            text: root.row.title
            onClicked: root.controller.openWeek(root.row.weekIndex)

            // Checked when every schedule of the store is posted for the week, a warning otherwise.
            Image {
                objectName: root.row.allPosted ? "olderScheduleWeekAllPosted" : "olderScheduleWeekNotAllPosted"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize.width: 32
                sourceSize.height: 32
                source: root.row.allPosted
                        ? "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-check-blue.svg"
                        : "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-exclaimation-orange.svg"
            }
            // The title and its comma in the larger face, the posting after them in the smaller one.
            Row {
                x: 40
                width: parent.width - 56
                height: 36

                Text {
                    id: titleLead

                    objectName: "olderScheduleWeekTitleLead" + root.row.weekIndex
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: root.row.titleLead
                    font: Theme.font(root.controller.isPad ? Theme.body1 : Theme.body2, "regular")
                    color: Theme.lightTextColor
                }
                Text {
                    objectName: "olderScheduleWeekPosting" + root.row.weekIndex
                    width: parent.width - titleLead.width
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: root.row.title.substring(root.row.titleLead.length)
                    font: Theme.font(root.controller.isPad ? Theme.body2 : Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
            }
        }

        // The week's scheduled hours on white, with the week's pay estimate where the store has it.
        Rectangle {
            objectName: "olderScheduleWeekHours" + root.row.weekIndex
            visible: root.row.hoursText.length > 0
            y: 36
            width: parent.width
            height: 36
            color: "white"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.hoursText
                font: Theme.font(Theme.body3, "regular")
                color: Theme.lightTextColor
            }
            KVButton {
                id: myPay

                objectName: "olderScheduleWeekMyPay" + root.row.weekIndex
                visible: root.row.myPay
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "My Pay")
                flat: true
                onClicked: root.controller.openMyPay(root.row.weekIndex)

                contentItem: Text {
                    text: myPay.text
                    color: Theme.brandColor
                    font: Theme.font(Theme.body2, "semibold")
                }
                background: Item {}
            }
        }
    }

    // A day opens as a kit row, so a keyboard and a screen reader open it too.
    KVRowButton {
        visible: !root.isHeader
        anchors.fill: parent
        color: root.row.selected ? "#E3F0FB" : "white"
        // A screen reader reads what the icons and marks show, too.
        text: root.row.title + (root.row.timeOff.length > 0 ? ", " + root.row.timeOff.replace(/\n/g, ", ") : "")
              + (root.row.autoPickup ? ", " + qsTranslate("Localizable", "Auto Pickup") : "")
              + (root.row.autoRelease ? ", " + qsTranslate("Localizable", "Auto Release") : "")
              + root.row.lines.map(l => ", " + l.dayPartName + " " + l.text
                                   + (l.preApproved ? ", " + qsTranslate("Localizable", "Pre-approved") : "")
                                   + (l.pickupRequest ? ", " + qsTranslate("Localizable", "Pick up Request") : "")
                                   + (l.tradeName.length > 0 ? ", " + l.tradeName : "")
                                   + (l.hasNote ? ", " + qsTranslate("Localizable", "Shift Notes") : "")).join("")
        onClicked: root.controller.chooseDay(root.row.weekIndex, root.row.dayIndex)

        Rectangle {
            visible: root.row.today
            width: 4
            height: parent.height
            color: Theme.sysColorPrimary
        }

        Column {
            id: dayColumn

            // The row's outer spacing: 10 on phones, 20 on tablets, 15 at the end.
            x: root.controller.isPad ? 20 : 10
            y: 10
            width: parent.width - x - 15 - (root.controller.isPad ? 0 : 20)
            spacing: 3

            // The date with the day's time off after it, then a mark for each kind of standing auto rule on
            // one of its day parts, pick-up first. A day off whole is greyed.
            Row {
                width: parent.width
                spacing: 5

                Row {
                    // The date, and on the first day " - " and the highlighted mark of today.
                    Text {
                        objectName: "olderScheduleDayDate"
                        text: root.row.dateText + (root.row.todayText.length > 0 ? " - " : "")
                        font: Theme.font(Theme.body2, "medium")
                        color: root.row.fullDayOff ? Theme.disabledTextColor : Theme.darkTextColor
                    }
                    Text {
                        objectName: "olderScheduleDayToday"
                        visible: root.row.todayText.length > 0
                        text: root.row.todayText
                        font: Theme.font(Theme.body2, "medium")
                        color: Theme.blueTextColor
                    }
                    // Each further time off starts a line of its own, under the first.
                    Column {
                        Repeater {
                            model: root.row.timeOffs

                            Text {
                                required property string modelData

                                objectName: "olderScheduleDayTimeOff"
                                height: implicitHeight
                                text: "  " + modelData
                                font: Theme.font(Theme.body4, "light")
                                color: Theme.darkTextColor
                            }
                        }
                    }
                }
                Image {
                    objectName: "olderScheduleAutoPickup"
                    visible: root.row.autoPickup
                    width: 15
                    height: 15
                    sourceSize.width: 30
                    sourceSize.height: 30
                    source: "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-pickup-gray.svg"
                }
                Image {
                    objectName: "olderScheduleAutoRelease"
                    visible: root.row.autoRelease
                    width: 15
                    height: 15
                    sourceSize.width: 30
                    sourceSize.height: 30
                    source: "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-release-gray.svg"
                }
            }
            // A line per shift of the user's and per day part with shifts to pick up: the day part's pill
            // (blue on a tablet for the day part the detail shows), the text, its tags, the kind of its trade
            // and its note's mark.
            Column {
                objectName: "olderScheduleDayShifts"
                visible: root.row.lines.length > 0
                width: parent.width
                spacing: 3

                Repeater {
                    model: root.row.lines

                    Row {
                        id: line

                        required property olderScheduleDayLine modelData

                        objectName: "olderScheduleDayLine" + modelData.dayPartIndex
                        width: parent ? parent.width : 0
                        spacing: 3

                        Rectangle {
                            objectName: "olderScheduleDayPartPill"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(200, Math.max(65, pillText.implicitWidth + 8))
                            height: 18
                            radius: 2
                            clip: true
                            color: line.modelData.selected ? "#0CA2D0" : "#212121"

                            Text {
                                id: pillText

                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, parent.width - 4)
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: line.modelData.dayPartName
                                font.family: "Helvetica Neue"
                                font.pixelSize: 12
                                // The app's very light text on the dark pill.
                                color: line.modelData.selected ? "white" : Qt.rgba(0.8, 0.8, 0.8, 1)
                            }
                        }
                        Text {
                            objectName: "olderScheduleDayLineText"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, line.width - 65 - 6 * 3 - 18 - 16
                                            - (preApprovedTag.visible ? preApprovedTag.width : 0)
                                            - (requestTag.visible ? requestTag.width : 0))
                            wrapMode: Text.Wrap
                            text: line.modelData.text
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.sysColorOnSurface
                        }
                        Rectangle {
                            id: preApprovedTag

                            objectName: "olderSchedulePreApprovedTag"
                            visible: line.modelData.preApproved
                            anchors.verticalCenter: parent.verticalCenter
                            width: preApprovedText.implicitWidth + 8
                            height: preApprovedText.implicitHeight + 4
                            radius: 4
                            color: Qt.rgba(0.808, 0.925, 0.965, 1)

                            Text {
                                id: preApprovedText

                                anchors.centerIn: parent
                                text: qsTranslate("Localizable", "Pre-approved")
                                font: Theme.font(Theme.body4, "bold")
                                color: "#4A5456"
                            }
                        }
                        Rectangle {
                            id: requestTag

                            objectName: "olderSchedulePickupRequestTag"
                            visible: line.modelData.pickupRequest
                            anchors.verticalCenter: parent.verticalCenter
                            width: requestText.implicitWidth + 8
                            height: requestText.implicitHeight + 4
                            radius: 4
                            color: Qt.rgba(0.8, 0.8, 0.8, 1)

                            Text {
                                id: requestText

                                anchors.centerIn: parent
                                text: qsTranslate("Localizable", "Pick up Request")
                                font: Theme.font(Theme.body4, "bold")
                                color: "#4A5456"
                            }
                        }
                        Item {
                            objectName: "olderScheduleTradeSlot"
                            visible: line.modelData.iconSlot
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18

                            Image {
                                objectName: "olderScheduleTradeIcon_" + line.modelData.tradeIcon
                                visible: line.modelData.tradeIcon.length > 0
                                anchors.centerIn: parent
                                width: 15
                                height: 15
                                sourceSize.width: 30
                                sourceSize.height: 30
                                source: line.modelData.tradeIcon.length > 0
                                        ? "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-"
                                          + line.modelData.tradeIcon + "-gray-small.svg"
                                        : ""
                            }
                        }
                        Rectangle {
                            objectName: "olderScheduleDayLineNote"
                            visible: line.modelData.hasNote
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            radius: 8
                            color: "#C2E2CA"

                            // The roster's badge letter: black on the note colour.
                            Text {
                                anchors.centerIn: parent
                                text: "N"
                                font: Theme.font(Theme.body4, "regular")
                                color: "black"
                            }
                        }
                    }
                }
            }
            Text {
                visible: !root.row.hasShifts && root.row.timeOff.length === 0
                text: qsTranslate("Localizable", "No shifts")
                font: Theme.font(Theme.body4, "light")
                color: "#9CA3AF"
            }
        }

        Text {
            visible: !root.controller.isPad
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            font.pixelSize: 22
            color: "#C4C4C4"
        }

        KVDivider {
            anchors.bottom: parent.bottom
            x: root.controller.isPad ? 20 : 10
            width: parent.width - x
        }
    }
}
