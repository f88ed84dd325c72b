pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Pay

// The estimated pay of one store work week: the week's totals, the explanation and a card per day.
Rectangle {
    id: root

    required property MyPayViewModel viewModel

    objectName: "myPayView"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    // Touches stay on the screen.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 56
        color: Theme.brandColor

        Column {
            anchors.centerIn: parent
            spacing: 0

            Text {
                objectName: "myPayTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Localizable", "My Pay")
                font: Theme.font(Theme.head4, "bold")
                color: "white"
            }
            Text {
                objectName: "myPayPeriod"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel.period
                font: Theme.font(Theme.body3, "regular")
                color: "white"
            }
        }

        Item {
            objectName: "myPayClose"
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
                color: "white"
            }
        }
    }

    Rectangle {
        id: summary

        objectName: "myPaySummary"
        anchors.top: bar.bottom
        width: parent.width
        height: visible ? rows.implicitHeight + 24 : 0
        visible: root.viewModel.isSummary
        color: "#2F6D8B"

        Column {
            id: rows

            x: 10
            y: 12
            width: parent.width - 20
            spacing: 5

            Text {
                objectName: "myPayEarningsSummary"
                width: parent.width
                text: qsTranslate("Localizable", "Earnings Summary:") + qsTranslate("Localizable", " ") + root.viewModel.earningsSummaryStr
                font: Theme.font(Theme.body1, "bold")
                color: "white"
            }
            Text {
                objectName: "myPayNotRealizedSummary"
                width: parent.width
                text: qsTranslate("Localizable", "Scheduled not Realized") + qsTranslate("Localizable", " ") + root.viewModel.notRealizedSummaryStr
                font: Theme.font(Theme.body3, "regular")
                color: "white"
            }
        }
    }

    Flickable {
        id: scroller

        objectName: "myPayScroll"
        anchors.top: summary.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}

        Column {
            id: content

            // A readable measure on the wide screen.
            width: Math.min(scroller.width, 720)
            x: (scroller.width - width) / 2
            bottomPadding: 16
            spacing: 10

            Text {
                objectName: "myPayWarning"
                width: parent.width
                leftPadding: 15
                rightPadding: 15
                topPadding: 10
                bottomPadding: 10
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: root.viewModel.warningText
                font: Theme.font(Theme.body3, "italic")
                color: "black"
            }

            Repeater {
                model: root.viewModel.days

                delegate: MyPayDayView {
                    width: content.width
                }
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
