pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// The first design of the offers presented after start-up: the logo (or the pre-approved banner), one
// row per offered shift with its answers, and "DISMISS".
Rectangle {
    id: root

    required property OfferedShiftsViewModel viewModel
    required property OfferedShiftsPresenter presenter
    readonly property bool preapproved: root.viewModel.designType === OffersDesign.PreapprovedOffersUI

    objectName: "offeredShiftsView"
    color: "white"

    Component.onCompleted: root.viewModel.fetchModels()

    Connections {
        target: root.viewModel
        function onDismissChanged() {
            if (root.viewModel.dismiss)
                root.presenter.dissmis();
        }
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.title
        leadingTitle: ""
    }

    Item {
        id: top

        y: bar.height
        width: parent.width
        height: root.preapproved ? banner.height : 45

        Image {
            objectName: "offeredShiftsLogo"
            visible: !root.preapproved
            x: (parent.width - width) / 2
            y: 20
            width: 190
            height: 25
            fillMode: Image.PreserveAspectFit
            source: Theme.kvSymbol("logo")
        }
        Rectangle {
            id: banner

            objectName: "offeredShiftsBanner"
            visible: root.preapproved
            width: parent.width
            height: bannerText.implicitHeight + 32
            color: Qt.rgba(0.81, 0.93, 0.96, 1)

            Text {
                id: bannerText

                x: 16
                y: 16
                width: parent.width - 32
                textFormat: Text.MarkdownText
                text: qsTranslate("Localizable", "Pre-approved shifts are up for grabs. \nBe the **first to accept** and it's yours!").replace("\n", "  \n")
                font: Theme.font(Theme.body2, "regular")
                color: "black"
                wrapMode: Text.Wrap
            }
        }
    }

    ListView {
        id: list

        objectName: "offeredShiftsList"
        y: top.y + top.height + 20
        width: parent.width
        height: separator.y - y
        clip: true
        model: root.viewModel.models
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            id: cell

            required property offeredShiftRow row

            width: list.width
            height: cellColumn.implicitHeight + 24

            Column {
                id: cellColumn

                x: 20
                y: 12
                width: parent.width - 40
                spacing: 4

                Text {
                    text: root.viewModel.cellTitle
                    font: Theme.font(Theme.body3, "semibold")
                    color: Theme.brandColor
                }
                Text {
                    width: parent.width
                    text: cell.row.dayPart
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.darkTextColor
                }
                Text {
                    width: parent.width
                    text: cell.row.duration
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.darkTextColor
                }
                Text {
                    width: parent.width
                    text: cell.row.jobLocationCost
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.lightTextColor
                }
                Row {
                    spacing: 8
                    topPadding: 4

                    StyledButton {
                        objectName: "offeredShiftAccept_" + cell.row.shiftId
                        text: qsTranslate("Localizable", "Accept")
                        enabled: !root.viewModel.request.busy
                        buttonStyle: HighEmphasisButtonStyle {}
                        onClicked: root.viewModel.accept(cell.row.shiftId)
                    }
                    StyledButton {
                        objectName: "offeredShiftReject_" + cell.row.shiftId
                        text: root.viewModel.rejectButtonTitle
                        enabled: !root.viewModel.request.busy
                        buttonStyle: MediumEmphasisButtonStyle {}
                        onClicked: root.viewModel.reject(cell.row.shiftId)
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: 20
                width: parent.width - 40
                height: 0.5
                color: Theme.outlineVariant
            }
        }
    }

    Rectangle {
        id: separator

        y: dismissButton.y - 30 - height
        width: parent.width
        height: 0.5
        color: Theme.outlineVariant
    }

    StyledButton {
        id: dismissButton

        objectName: "offeredShiftsDismissButton"
        x: 20
        width: parent.width - 40
        height: 36
        y: parent.height - height - 10
        text: qsTranslate("Localizable", "Dismiss").toUpperCase()
        labelFont: Theme.font(Theme.body2, "semibold")
        // The older screens' blue background, white title.
        buttonStyle: KVCTAButtonStyle {
            fullWidth: true
            color: Theme.blueTextColor
        }
        onClicked: root.presenter.dissmis()
    }
}
