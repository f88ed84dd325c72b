pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Pay

// The schedule week's estimated earnings: the week's totals in a blue band, the explanation and a card per
// day; a day that earns anything opens to its entries. Pulling the sheet down past its top closes it.
Rectangle {
    id: root

    required property MyPayModalViewModel viewModel

    objectName: "myPayModal"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    // Touches stay on the sheet.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: bar

        z: 2
        width: parent.width
        height: 56
        color: "white"

        Column {
            anchors.centerIn: parent

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Localizable", "My Pay")
                font: Theme.font(Theme.body1, "bold")
                color: "black"
            }
            Text {
                objectName: "myPayModalWeek"
                anchors.horizontalCenter: parent.horizontalCenter
                // Without a week the title is "My Pay" alone, centred.
                visible: text !== ""
                text: root.viewModel.weekTitle
                font: Theme.font(Theme.body3, "light")
                color: "black"
            }
        }
        Item {
            objectName: "closeMyPayModalButton"
            anchors.right: parent.right
            width: closeText.implicitWidth + 32
            height: parent.height

            PlainButton {
                anchors.fill: parent
                text: closeText.text
                onClicked: root.viewModel.close()
            }

            Text {
                id: closeText

                anchors.centerIn: parent
                text: qsTranslate("Localizable", "Close")
                font: Theme.font(Theme.body1, "semibold")
                color: "#087090"
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.outlineVariantLight
        }
    }

    Rectangle {
        id: band

        objectName: "myPayModalSummary"
        z: 2
        anchors.top: bar.bottom
        width: parent.width
        height: Math.min(Math.max(bandColumn.implicitHeight + 26, 50), 83)
        color: "#087090"

        Column {
            id: bandColumn

            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 26
            spacing: 4

            Text {
                objectName: "myPayModalEarnings"
                text: qsTranslate("Localizable", "Earnings Summary: ") + root.viewModel.earningSummaryText
                font: Theme.font(Theme.body1, "bold")
                color: "white"
            }
            Text {
                objectName: "myPayModalUpcoming"
                visible: root.viewModel.hasUpcoming
                text: root.viewModel.upcomingText
                font: Theme.font(Theme.body3, "regular")
                color: "white"
            }
        }
    }

    ListView {
        id: list

        objectName: "myPayModalList"
        anchors.top: band.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 720)
        x: (parent.width - width) / 2
        clip: true
        spacing: 10
        topMargin: warning.height
        bottomMargin: 16
        model: root.viewModel.days
        // The tapped card, shown at the list's vertical centre, moved there rather than jumped.
        function scrollToCentre(index: int) {
            const from = contentY
            positionViewAtIndex(index, ListView.Center)
            const to = contentY
            contentY = from
            centring.to = to
            centring.restart()
        }

        // Once the tapped card has its new height.
        function centreLater(index: int) {
            centreTimer.index = index
            centreTimer.restart()
        }

        Timer {
            id: centreTimer

            property int index: -1

            interval: 0
            onTriggered: list.scrollToCentre(index)
        }

        NumberAnimation {
            id: centring

            target: list
            property: "contentY"
            duration: 250
            easing.type: Easing.InOutQuad
        }

        onContentYChanged: {
            // Pulled well past the top: the sheet goes, as the pull-down gesture of a sheet does.
            if (dragging && contentY < originY - topMargin - 120)
                root.viewModel.pulledDown()
        }

        delegate: Item {
            id: card

            required property int index
            required property myPayEarningRow row

            objectName: "myPayModalDay_" + card.row.isoDate
            width: list.width
            implicitHeight: face.height

            // The card's shadow, 3 across and 6 down, blurred over 5 points: layers that widen and fade, adding
            // up to 0.32 under the card.
            Repeater {
                model: 5

                delegate: Rectangle {
                    required property int index

                    objectName: "myPayModalShadow"
                    x: face.x + 3 - index
                    y: face.y + 6 - index
                    width: face.width + 2 * index
                    height: face.height + 2 * index
                    radius: 2 + index
                    color: Qt.rgba(0x11 / 255, 0x11 / 255, 0x11 / 255, 0.32 / 5)
                    antialiasing: true
                }
            }

            Rectangle {
                id: face

                x: 16
                width: parent.width - 32
                height: Math.min(Math.max(dayColumn.implicitHeight + 20, 63), 400)
                radius: 2
                color: "white"

                PlainButton {
                    anchors.fill: parent
                    text: card.row.displayDate
                    onClicked: {
                        root.viewModel.toggle(card.index)
                        if (card.row.isPositive)
                            list.centreLater(card.index)
                    }
                }

                Column {
                    id: dayColumn

                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 5

                    Item {
                        width: parent.width
                        height: 20

                        Row {
                            anchors.verticalCenter: parent.verticalCenter

                            Text {
                                objectName: "myPayModalDate_" + card.row.isoDate
                                text: card.row.displayDate
                                font: Theme.font(Theme.body2, "bold")
                                color: "#111111"
                            }
                            Text {
                                visible: card.row.isToday
                                text: " - "
                                font: Theme.font(Theme.body2, "bold")
                                color: "#111111"
                            }
                            Text {
                                objectName: "myPayModalToday_" + card.row.isoDate
                                visible: card.row.isToday
                                text: qsTranslate("Localizable", "TodayKey")
                                font: Theme.font(Theme.body2, "bold")
                                color: "#0CA2D0"
                            }
                        }
                        ThemeIcon {
                            id: chevron

                            objectName: "myPayModalChevron_" + card.row.isoDate
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: card.row.isPositive
                            size: 14
                            width: 19
                            source: Theme.tinted(Theme.symbol("chevron.down"), "#4A5456")

                            // Turns up a moment after the card opens; a closed card is drawn pointing down.
                            states: State {
                                name: "open"
                                when: card.row.expanded

                                PropertyChanges {
                                    chevron.rotation: 180
                                }
                            }
                            transitions: Transition {
                                to: "open"

                                SequentialAnimation {
                                    PauseAnimation {
                                        duration: 100
                                    }
                                    NumberAnimation {
                                        property: "rotation"
                                        duration: 100
                                        easing.type: Easing.Linear
                                    }
                                }
                            }
                        }
                    }

                    Column {
                        objectName: "myPayModalEntries_" + card.row.isoDate
                        width: parent.width
                        visible: card.row.expanded
                        spacing: 1

                        Repeater {
                            model: card.row.entryTitles

                            delegate: Item {
                                id: entry

                                required property int index
                                required property string modelData

                                width: parent.width
                                height: 18

                                Text {
                                    text: entry.modelData
                                    font: Theme.font(Theme.body3, "medium")
                                    color: "#111111"
                                }
                                Text {
                                    anchors.right: parent.right
                                    text: card.row.entryAmounts[entry.index]
                                    font: Theme.font(Theme.body3, "bold")
                                    color: "#111111"
                                }
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: "#CCCCCC"
                        }
                    }

                    Item {
                        width: parent.width
                        height: 18

                        Text {
                            text: qsTranslate("Localizable", "* Estimated Earnings")
                            font: Theme.font(Theme.body3, "medium")
                            color: "#111111"
                        }
                        Text {
                            objectName: "myPayModalAmount_" + card.row.isoDate
                            anchors.right: parent.right
                            text: card.row.amountText
                            font: Theme.font(Theme.body3, "bold")
                            color: "#111111"
                        }
                    }
                }

                // A day that earns nothing sits behind a white veil.
                Rectangle {
                    anchors.fill: parent
                    visible: !card.row.isPositive
                    color: Qt.rgba(1, 1, 1, 0.37)
                }
            }
        }
    }

    Text {
        id: warning

        objectName: "myPayModalWarning"
        width: list.width
        x: list.x
        // Scrolls with the cards, in the list's top margin; the band and bar stay above it.
        y: list.y + list.originY - list.contentY - height
        // Between 60 and 100 points high, 16 points of room on each side.
        height: Math.min(Math.max(implicitHeight, 60), 100)
        clip: true
        verticalAlignment: Text.AlignVCenter
        padding: 16
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: root.viewModel.warningText
        font: Theme.font(Theme.body3, "italic")
        color: "#111111"
        visible: !root.viewModel.isEmpty
    }

    Column {
        objectName: "myPayModalEmpty"
        anchors.centerIn: parent
        visible: root.viewModel.isEmpty
        spacing: 6

        Image {
            objectName: "myPayModalEmptyImage"
            anchors.horizontalCenter: parent.horizontalCenter
            source: Theme.image("ios7-nav-roster-on")
            sourceSize.width: 64
            sourceSize.height: 64
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Localizable", "No actual/scheduled data")
            font: Theme.font(Theme.body3, "italic")
            color: Theme.darkTextColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Localizable", "Pull down to close")
            font: Theme.font(Theme.body4, "regular")
            color: "#878787"
        }
    }
}
