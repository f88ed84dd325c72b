pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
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
        color: ShiftRatingsLook.brandColor
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "shiftRatingsClose"
        onLeadingTapped: root.viewModel.close()

        // The bar's title is the white logo: half the screen wide, half the bar high, its shape kept.
        Image {
            objectName: "shiftRatingsLogo"
            anchors.centerIn: parent
            width: root.width / 2
            height: bar.height / 2
            fillMode: Image.PreserveAspectFit
            source: "image://resourcesvg/qt/qml/Kelvaro/Login/images/kv-logo-white.svg"
            sourceSize.height: height
            Accessible.role: Accessible.Heading
            Accessible.name: "Kelvaro"
        }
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

            // Once rated the question shrinks to make room for the factors.
            Text {
                objectName: "shiftRatingsQuestion"
                width: parent.width
                height: root.viewModel.hasRated ? 35 : implicitHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("Localizable", "How did your shift go?")
                font: Theme.font(Theme.head3, "medium")
                color: Theme.darkTextColor
                wrapMode: Text.Wrap
                scale: root.viewModel.hasRated ? 0.7 : 1

                Behavior on scale {
                    NumberAnimation {
                        duration: 500
                    }
                }
                Behavior on height {
                    NumberAnimation {
                        duration: 500
                    }
                }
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

            // Fades out with the first rating and takes no tap from then on.
            StyledButton {
                objectName: "ratingNotWorked"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: opacity > 0
                enabled: !root.viewModel.hasRated
                opacity: root.viewModel.hasRated ? 0 : 1
                text: qsTranslate("Localizable", "I didn't work this shift")
                buttonStyle: MediumEmphasisButtonStyle {}
                onClicked: root.viewModel.markNotWorked()

                Behavior on opacity {
                    NumberAnimation {
                        duration: 500
                    }
                }
            }

            Text {
                objectName: "ratingFactorHeading"
                width: parent.width
                visible: root.viewModel.hasRated
                opacity: root.viewModel.hasRated ? 1 : 0
                text: qsTranslate("Localizable", "What was the main factor?")
                font: Theme.font(Theme.body1, "semibold")
                color: Theme.darkTextColor

                Behavior on opacity {
                    NumberAnimation {
                        duration: 750
                    }
                }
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
                    border.color: ShiftRatingsLook.borderColor
                    color: factorRow.chosen ? ShiftRatingsLook.chosenFactorColor : "white"
                    opacity: 0
                    transform: Translate {
                        id: slide

                        y: rate.height
                    }

                    // The rows come up from below one after the other as the list is revealed.
                    SequentialAnimation {
                        running: true

                        PauseAnimation {
                            duration: factorRow.index * 50
                        }
                        ParallelAnimation {
                            NumberAnimation {
                                target: factorRow
                                property: "opacity"
                                to: 1
                                duration: 750
                            }
                            NumberAnimation {
                                target: slide
                                property: "y"
                                to: 0
                                duration: 750
                                easing.type: Easing.OutCubic
                            }
                        }
                    }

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
                        color: factorRow.chosen ? "white" : ShiftRatingsLook.factorTextColor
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

    // Fades in once a factor is chosen.
    StyledButton {
        id: submit

        objectName: "ratingSubmit"
        visible: !root.viewModel.showingSummary && opacity > 0
        opacity: root.viewModel.canSubmit ? 1 : 0
        x: 16
        width: parent.width - 32
        y: parent.height - height - 16
        text: qsTranslate("Localizable", "Submit")
        enabled: root.viewModel.canSubmit && !root.viewModel.request.busy
        buttonStyle: KVCTAButtonStyle {
            fullWidth: true
            color: ShiftRatingsLook.brandColor
            frameColor: ShiftRatingsLook.borderColor
            radius: 8
        }
        onClicked: root.viewModel.submit()

        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }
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

            // A shift not worked shows the plain middle-good face, an answer its own face filled.
            RatingFace {
                objectName: "shiftRatingsAnswerFace"
                anchors.centerIn: parent
                visible: !root.viewModel.useThumbs || root.viewModel.notWorked
                value: root.viewModel.notWorked ? 3 : Math.max(root.viewModel.rating, 0)
                selected: !root.viewModel.notWorked
                text: qsTranslate("Localizable", root.captions[value])
                enabled: false
            }
            RatingThumb {
                anchors.centerIn: parent
                visible: root.viewModel.useThumbs && !root.viewModel.notWorked
                up: root.viewModel.rating !== 0
                selected: true
            }
        }
        // Not worked: the thanks in its own larger font above the sentence.
        Text {
            objectName: "shiftRatingsThanks"
            width: parent.width
            visible: root.viewModel.notWorked
            horizontalAlignment: Text.AlignHCenter
            text: root.viewModel.thanks
            textFormat: Text.PlainText
            font: ShiftRatingsLook.thanksFont
            color: Theme.darkTextColor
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
            border.color: ShiftRatingsLook.borderColor
            clip: true

            Row {
                visible: root.viewModel.useThumbs
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 16

                // Invisible until the day's answers are in, then faded in as its arc grows.
                KVPieChart {
                    objectName: "shiftRatingsRing"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 88
                    height: 88
                    opacity: root.viewModel.hasResults ? 1 : 0
                    animated: true
                    arcWidth: 5
                    completeColor: ShiftRatingsLook.brandColor
                    incompleteColor: ShiftRatingsLook.badColor
                    percentComplete: root.viewModel.share

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 100
                        }
                    }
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
                          + "<font color=\"" + (root.viewModel.sentenceGood ? ShiftRatingsLook.brandColor : ShiftRatingsLook.badColor)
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
                            color: ShiftRatingsLook.brandColor
                            width: (bars.width - 72 - 15) * (root.viewModel.barRatios[barRow.value] ?? 0)

                            // A spring of 0.65 s that barely overshoots.
                            Behavior on width {
                                NumberAnimation {
                                    duration: 650
                                    easing.type: Easing.OutBack
                                    easing.overshoot: 0.3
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
            color: ShiftRatingsLook.brandColor
            radius: 8
        }
        onClicked: root.viewModel.close()
    }
}
