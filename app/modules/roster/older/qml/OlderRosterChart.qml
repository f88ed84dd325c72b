pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.OlderRoster

// The tablet's day as a time line: the title with the notes button, the hour labels with the current
// time's bubble, and one row per shift (its employee's name and its bar) under each schedule, over the
// name column, the day parts' bands and the red current-time line. Every x comes from the controller's
// scale, so a time lies at the same place in the header, the rows and the backgrounds.
Item {
    id: root

    required property OlderRosterChartViewController controller

    signal notesRequested()

    objectName: "olderRosterChart"

    Rectangle {
        id: titleBar

        width: parent.width
        height: 44
        color: "white"

        Text {
            objectName: "olderRosterChartTitle"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.controller.chartTitle
            font: Theme.font(Theme.body1, "medium")
            color: Theme.sysColorOnSurface
        }
        OlderRosterBarButton {
            objectName: "olderRosterNotesButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.controller.hasNotes
            iconSize: 24
            pressedColor: Theme.lightGrayBackgroundColor
            image: "qrc:/qt/qml/Kelvaro/Roster/qml/icons/roster-bubble.svg"
            accessibleName: qsTranslate("Localizable", "Day Notes")
            onTapped: root.notesRequested()
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    // The hour labels, white on the brand colour, and the bubble of the current time in front of them.
    Rectangle {
        id: header

        objectName: "olderRosterTimeLineHeader"
        anchors.top: titleBar.bottom
        width: parent.width
        height: 34
        color: Theme.brandColor

        Repeater {
            model: root.controller.hourLabels

            delegate: Text {
                id: label

                required property int index
                required property string modelData

                width: 21
                height: 21
                x: root.controller.chartX(header.width, label.index * 60) - width / 2
                y: 10.5 - height / 2 + 6
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: label.modelData
                font: Theme.font(Theme.body2, "medium")
                color: "white"
            }
        }
        Rectangle {
            objectName: "olderRosterTimeBubble"
            visible: root.controller.nowMinutes >= 0
            x: root.controller.chartX(header.width, root.controller.nowMinutes) - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 24
            radius: 12
            color: "#CC0000"

            Text {
                anchors.centerIn: parent
                text: root.controller.nowText
                font: Theme.font(Theme.body3, "medium")
                color: "white"
            }
        }
    }

    Item {
        id: chartArea

        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        // Behind the rows: the name column and the day parts' bands.
        Rectangle {
            width: 150
            height: parent.height
            color: Theme.lightGrayBackgroundColor
        }
        Repeater {
            // The title names the day: the bands follow it.
            model: root.controller.axisHours > 0 && root.controller.chartTitle.length > 0
                   ? root.controller.bands(chartArea.width) : []

            delegate: Rectangle {
                id: band

                required property olderRosterBand modelData

                x: band.modelData.x
                width: band.modelData.width
                height: chartArea.height
                color: band.modelData.lightBlue ? "#EAF6FB" : "white"
            }
        }

        ListView {
            id: rows

            objectName: "olderRosterChartRows"
            anchors.fill: parent
            model: root.controller.chartRows
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            delegate: Item {
                id: row

                required property olderRosterChartRow row

                objectName: "olderRosterChartRow " + row.row.key
                width: ListView.view.width
                height: row.row.header ? 30 : 56

                // The row's background, shaded in odd schedules, and over it the tint of its content: light blue
                // while its detail is open, else a darker shade in odd schedules.
                Rectangle {
                    objectName: "olderRosterChartRowBackground"
                    anchors.fill: parent
                    visible: !row.row.header
                    color: row.row.section % 2 === 1 ? Qt.rgba(0, 0, 0, 0.025) : "transparent"
                }
                Rectangle {
                    objectName: "olderRosterChartRowTint"
                    anchors.fill: parent
                    visible: !row.row.header
                    color: row.row.active ? "#CDEBF6" : (row.row.section % 2 === 1 ? Qt.rgba(0, 0, 0, 0.06) : "transparent")
                }
                Text {
                    visible: row.row.header
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.row.name
                    font: Theme.font(Theme.body3, "semibold")
                    color: Theme.brandColor
                }
                Text {
                    objectName: "olderRosterChartName"
                    visible: !row.row.header
                    x: 12
                    width: 130
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: row.row.name
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    id: barLabel

                    visible: !row.row.header
                    x: bar.x
                    y: 4
                    width: Math.min(implicitWidth, row.width - 5 - x - (badge.visible ? badge.width + 5 : 0))
                    objectName: "olderRosterChartBarText"
                    elide: Text.ElideRight
                    textFormat: Text.StyledText
                    text: row.row.barMarkup
                    font: Theme.font(Theme.body3, "regular")
                    color: "#222222"
                }
                Rectangle {
                    id: badge

                    visible: !row.row.header && row.row.overtime
                    x: Math.min(barLabel.x + barLabel.implicitWidth + 5, row.width - 5 - width)
                    y: 6
                    width: 18
                    height: 13
                    radius: 2
                    color: "#CC0000"

                    Text {
                        anchors.centerIn: parent
                        text: qsTranslate("Localizable", "OvertimeLetter")
                        font: Theme.font(Theme.body4, "regular")
                        color: "white"
                    }
                }
                Rectangle {
                    id: bar

                    objectName: "olderRosterChartBar"
                    visible: !row.row.header
                    x: root.controller.chartX(row.width, row.row.startMinutes)
                    y: 26
                    width: root.controller.barWidth(row.width, row.row.startMinutes, row.row.endMinutes)
                    height: 12
                    radius: 3
                    color: "#222222"
                }
                KVRowButton {
                    anchors.fill: parent
                    visible: !row.row.header
                    pressedColor: "transparent"
                    text: row.row.name + ", " + row.row.barText
                    // Taps on a sheet over the chart stay there.
                    enabled: !row.row.header && !root.controller.filter.filterShown && !root.controller.detail.detailShown
                    onClicked: root.controller.openDetail(row.row.key)
                }
            }

            // Pulled as the older lists are, the arrow and when the day last came in the gap above: let go 60
            // points down, the day again from the server.
            KVRefreshControlView {
                flickable: rows
                updatedDate: root.controller.lastRefresh
                onRefresh: root.controller.pullToRefresh()
            }
        }

        // A swipe to the left shows the next day, one to the right the day before, as pages do. Above the
        // rows, but it only watches until the finger has gone far enough sideways.
        DragHandler {
            id: swipe

            // How far the finger went sideways while the swipe was on.
            property real travelled: 0

            target: null
            yAxis.enabled: false
            grabPermissions: PointerHandler.CanTakeOverFromAnything
            enabled: !root.controller.filter.filterShown && !root.controller.detail.detailShown
            onCentroidChanged: {
                if (swipe.active)
                    swipe.travelled = swipe.centroid.position.x - swipe.centroid.pressPosition.x
            }
            onActiveChanged: {
                if (swipe.active) {
                    swipe.travelled = 0
                    return
                }
                if (swipe.travelled < -80)
                    root.controller.nextDay()
                else if (swipe.travelled > 80)
                    root.controller.previousDay()
            }
        }

        Rectangle {
            objectName: "olderRosterCurrentTimeLine"
            visible: root.controller.nowMinutes >= 0
            x: root.controller.chartX(chartArea.width, root.controller.nowMinutes)
            width: 1
            height: chartArea.height
            color: "#CC0000"
        }

        Text {
            objectName: "olderRosterChartEmpty"
            visible: root.controller.loaded && root.controller.axisHours === 0
            anchors.centerIn: parent
            text: root.controller.emptyText
            font: Theme.font(Theme.body2, "regular")
            color: "#4D4D4D"
        }
    }
}
