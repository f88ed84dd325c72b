pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Offers

// Rating a worked shift, then the store's answers for its day: the faces (or thumbs), the main factor
// and Submit, or "not worked"; afterwards the answer and the ring or the bars of the day's ratings.
Rectangle {
    id: root

    required property ShiftRatingsViewModel viewModel
    readonly property var captions: ["Terrible", "Bad", "Okay", "Good", "Great"]

    objectName: "shiftRatingsView"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        color: Theme.kvBlueBrandColor
        title: qsTranslate("Localizable", "Shift Rating")
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "shiftRatingsClose"
        onLeadingTapped: root.viewModel.close()
    }

    Text {
        id: dateLine

        objectName: "shiftRatingsDateLine"
        y: bar.height + 16
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.viewModel.dateLine
        textFormat: Text.PlainText
        font: Theme.font(Theme.body1, "semibold")
        color: Theme.darkTextColor
    }

    // The rating itself.
    Flickable {
        id: rate

        objectName: "shiftRatingsRate"
        visible: !root.viewModel.showingSummary
        y: dateLine.y + dateLine.height + 16
        width: parent.width
        height: submit.y - y - 8
        contentHeight: rateColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rateColumn

            x: 16
            width: rate.width - 32
            spacing: 16

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "How did your shift go?")
                font: root.viewModel.hasRated ? Theme.font(Theme.body1, "regular") : Theme.font(Theme.head3, "medium")
                color: Theme.darkTextColor
                wrapMode: Text.Wrap
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.viewModel.useThumbs
                spacing: 8

                Repeater {
                    model: 5

                    delegate: Column {
                        id: faceCell

                        required property int index

                        spacing: 4

                        RatingFace {
                            objectName: "ratingFace_" + faceCell.index
                            value: faceCell.index
                            selected: root.viewModel.rating === faceCell.index
                            text: qsTranslate("Localizable", root.captions[faceCell.index])
                            onClicked: root.viewModel.selectRating(faceCell.index)
                        }
                        Text {
                            width: 52
                            horizontalAlignment: Text.AlignHCenter
                            opacity: root.viewModel.rating === faceCell.index ? 1 : 0
                            text: qsTranslate("Localizable", root.captions[faceCell.index])
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.darkTextColor

                            Behavior on opacity {
                                NumberAnimation {
                                    duration: 200
                                }
                            }
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.viewModel.useThumbs
                spacing: 32

                RatingThumb {
                    objectName: "ratingThumbsUp"
                    up: true
                    selected: root.viewModel.rating === 4
                    text: qsTranslate("Localizable", root.captions[4])
                    onClicked: root.viewModel.selectRating(4)
                }
                RatingThumb {
                    objectName: "ratingThumbsDown"
                    up: false
                    selected: root.viewModel.rating === 0
                    text: qsTranslate("Localizable", root.captions[0])
                    onClicked: root.viewModel.selectRating(0)
                }
            }

            StyledButton {
                objectName: "ratingNotWorked"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.viewModel.hasRated
                text: qsTranslate("Localizable", "I didn't work this shift")
                buttonStyle: MediumEmphasisButtonStyle {}
                onClicked: root.viewModel.markNotWorked()
            }

            Text {
                objectName: "ratingFactorHeading"
                width: parent.width
                visible: root.viewModel.hasRated
                text: qsTranslate("Localizable", "What was the main factor?")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor
            }

            Repeater {
                model: root.viewModel.hasRated ? root.viewModel.factors : []

                delegate: Rectangle {
                    id: factorRow

                    required property int index
                    required property string modelData
                    readonly property bool chosen: root.viewModel.reason === factorRow.modelData

                    objectName: "ratingFactor_" + factorRow.index
                    width: rateColumn.width
                    height: 48
                    radius: 8
                    border.width: 1
                    border.color: Theme.outlineVariantLight
                    color: factorRow.chosen ? Theme.kvBlueBrandColor : "white"

                    KVRadioRow {
                        anchors.fill: parent
                        pressedColor: "transparent"
                        text: factorRow.modelData
                        chosen: factorRow.chosen
                        onClicked: root.viewModel.selectFactor(factorRow.modelData)
                    }

                    Text {
                        x: 16
                        width: parent.width - 56
                        anchors.verticalCenter: parent.verticalCenter
                        text: factorRow.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(Theme.body2, "regular")
                        color: factorRow.chosen ? "white" : Theme.darkTextColor
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        visible: factorRow.chosen
                        text: "\u2713"
                        font: Theme.font(Theme.body1, "semibold")
                        color: "white"
                    }
                }
            }
        }
    }

    StyledButton {
        id: submit

        objectName: "ratingSubmit"
        visible: !root.viewModel.showingSummary && root.viewModel.canSubmit
        x: 16
        width: parent.width - 32
        y: parent.height - height - 16
        text: qsTranslate("Localizable", "Submit")
        enabled: !root.viewModel.request.busy
        buttonStyle: KVCTAButtonStyle {
            fullWidth: true
            color: Theme.kvBlueBrandColor
        }
        onClicked: root.viewModel.submit()
    }

    // The answer and the day's ratings.
    Column {
        id: summary

        objectName: "shiftRatingsSummary"
        visible: root.viewModel.showingSummary
        x: 16
        y: dateLine.y + dateLine.height + 16
        width: parent.width - 32
        spacing: 16

        Item {
            width: parent.width
            height: 64

            RatingFace {
                anchors.centerIn: parent
                visible: !root.viewModel.useThumbs || root.viewModel.notWorked
                value: root.viewModel.notWorked ? 3 : Math.max(root.viewModel.rating, 0)
                selected: true
            }
            RatingThumb {
                anchors.centerIn: parent
                visible: root.viewModel.useThumbs && !root.viewModel.notWorked
                up: root.viewModel.rating !== 0
                selected: true
            }
        }
        Text {
            objectName: "shiftRatingsComment"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.viewModel.comment
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }

        Rectangle {
            objectName: "shiftRatingsGraph"
            width: parent.width
            height: root.viewModel.graphHeight
            visible: height > 0
            radius: 8
            border.width: 1
            border.color: Theme.outlineVariantLight
            clip: true

            Row {
                visible: root.viewModel.useThumbs
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 16

                RatingRing {
                    objectName: "shiftRatingsRing"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 88
                    height: 88
                    visible: root.viewModel.hasResults
                    share: root.viewModel.share
                }
                Text {
                    objectName: "shiftRatingsSentence"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 104
                    visible: root.viewModel.hasResults
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                    text: qsTranslate("Localizable", "%1 of your teammates had a ").arg(root.viewModel.sentencePercent)
                          + "<font color=\"" + (root.viewModel.sentenceGood ? Theme.kvBlueBrandColor : Theme.redBackgroundColor)
                          + "\">" + (root.viewModel.sentenceGood ? qsTranslate("Localizable", "good") : qsTranslate("Localizable", "bad"))
                          + "</font>" + qsTranslate("Localizable", " shift.")
                }
            }

            Column {
                id: bars

                visible: !root.viewModel.useThumbs
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 6

                Repeater {
                    model: 5

                    delegate: Row {
                        id: barRow

                        required property int index
                        // Highest value first, as the faces read from great to terrible.
                        readonly property int value: 4 - barRow.index

                        spacing: 8

                        Text {
                            width: 64
                            text: qsTranslate("Localizable", root.captions[barRow.value])
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.darkTextColor
                        }
                        Rectangle {
                            objectName: "shiftRatingsBar_" + barRow.value
                            anchors.verticalCenter: parent.verticalCenter
                            height: 14
                            radius: 4
                            color: Theme.kvBlueBrandColor
                            width: (bars.width - 72 - 15) * (root.viewModel.barRatios[barRow.value] ?? 0)

                            Behavior on width {
                                NumberAnimation {
                                    duration: 650
                                    easing.type: Easing.OutCubic
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    StyledButton {
        objectName: "ratingDone"
        visible: root.viewModel.showingSummary
        x: 16
        width: parent.width - 32
        y: parent.height - height - 16
        text: qsTranslate("Localizable", "Done")
        buttonStyle: KVCTAButtonStyle {
            fullWidth: true
            color: Theme.kvBlueBrandColor
        }
        onClicked: root.viewModel.close()
    }

    Basic.BusyIndicator {
        anchors.centerIn: parent
        running: root.viewModel.request.busy
        visible: running
    }
}
