pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule
import Kelvaro.Trades

// A day's details in the new design: the title, the overlap banner, the cards of the chosen row and the
// banner that opens who works that day. On a tablet, before anything is chosen, the placeholder.
Rectangle {
    id: root

    required property MyScheduleDetailsNewDesignViewModel viewModel

    objectName: "dayDetailsPage"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    EmptyContentPlaceholderView {
        anchors.centerIn: parent
        width: parent.width
        visible: !root.viewModel.hasSelection && root.viewModel.isPad && root.viewModel.isDataLoaded
        text: "Select an item from the left panel to view here"
    }

    Item {
        anchors.fill: parent
        visible: root.viewModel.hasSelection

        Rectangle {
            id: titleBar

            width: parent.width
            height: 52
            color: "white"

            PlainButton {
                objectName: "dayDetailsBack"
                visible: !root.viewModel.isPad
                width: 52
                height: parent.height
                text: qsTr("Back")
                onClicked: root.viewModel.close()

                ThemeIcon {
                    anchors.centerIn: parent
                    size: 24
                    rotation: 90
                    source: Theme.kvSymbol("expandMore")
                }
            }
            Text {
                objectName: "dayDetailsTitle"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                anchors.centerIn: parent
                text: root.viewModel.title
                color: Theme.darkTextColor
                font: Theme.font(Theme.head5, "semibold")
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }

        OverlapBanner {
            id: overlapBanner

            objectName: "dayDetailsOverlapBanner"
            anchors.top: titleBar.bottom
            title: root.viewModel.overlapText
        }

        Flickable {
            anchors.top: overlapBanner.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            contentHeight: content.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content

                x: 16
                y: 8
                // A readable measure on the wide screen.
                width: Math.min(root.width - 32, 640)
                spacing: 12

                Row {
                    spacing: 10

                    Text {
                        objectName: "dayDetailsSectionTitle"
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.viewModel.sectionTitle
                        color: Theme.sysColorOnSurface
                        font: Theme.font(Theme.head5, "regular")
                    }
                    Rectangle {
                        objectName: "dayDetailsTitleTag"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.viewModel.titleTag.length > 0
                        width: tagLabel.implicitWidth + 16
                        height: tagLabel.implicitHeight + 6
                        radius: 16
                        color: root.viewModel.titleTagColor

                        Text {
                            id: tagLabel

                            anchors.centerIn: parent
                            text: root.viewModel.titleTag
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            color: root.viewModel.titleTagTextColor
                            font: Theme.font(Theme.body2, "medium", 0.1)
                        }
                    }
                }

                // The cards of the row, 5 points apart.
                Column {
                    objectName: "dayDetailsCards"
                    width: content.width
                    spacing: 5

                    Repeater {
                        model: root.viewModel.cards

                        delegate: Item {
                            id: slot

                            required property int index
                            required property ShiftCardViewModel modelData
                            readonly property bool isClassic: String(slot.modelData.classicPage) !== ""
                            readonly property bool isSwap: slot.modelData.kind === ShiftCardViewModel.SwapInitiator
                                                           || slot.modelData.kind === ShiftCardViewModel.SwapAcceptor

                            objectName: "dayDetailsCardSlot" + slot.index
                            width: content.width
                            height: slot.isClassic ? classic.implicitHeight
                                                   : slot.isSwap ? swap.implicitHeight
                                                                 : plain.implicitHeight
                                                                   + (panel.visible ? 24 + panel.implicitHeight : 0)

                            // A swap card's own parts carry its buttons; the plain card of a swap shows nothing.
                            ShiftDetailsShiftCard {
                                id: plain

                                width: slot.width
                                visible: !slot.isSwap && !slot.isClassic
                                card: slot.modelData
                            }
                            ShiftDetailsCardPanel {
                                id: panel

                                y: plain.implicitHeight + 24
                                width: slot.width
                                visible: !slot.isSwap && !slot.isClassic && panel.applies
                                card: slot.modelData
                            }
                            ShiftDetailsSwapCard {
                                id: swap

                                width: slot.width
                                visible: slot.isSwap && !slot.isClassic
                                card: slot.modelData
                            }
                            // The classic design's pending trades: the trades' own card over its model.
                            Loader {
                                id: classic

                                width: slot.width
                                active: slot.isClassic
                                Component.onCompleted: classic.load()
                                onActiveChanged: classic.load()

                                function load() {
                                    if (classic.active)
                                        classic.setSource(slot.modelData.classicPage, {viewModel: slot.modelData.classicModel})
                                }
                            }
                        }
                    }
                }

                // Who works that day, on a screen of its own; not for another store's shift.
                EveryoneElseBannerView {
                    width: content.width
                    visible: root.viewModel.showsCoworkersBanner
                    onShowMe: root.viewModel.showEveryoneElse()
                }
            }
        }
    }

    // Busy while the day loads and while the list reloads the shift an action changed (on a tablet), so
    // the cards shown meanwhile do not read as the new state.
    Basic.BusyIndicator {
        objectName: "dayDetailsSpinner"
        anchors.centerIn: parent
        running: root.viewModel.loading || root.viewModel.listReloading
        visible: running
    }

    // A failure told in the page where the app has no alert to show it in; dismissing it leaves the
    // screen as it was.
    Rectangle {
        objectName: "dayDetailsError"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 520)
        height: errorRow.implicitHeight + 24
        radius: 12
        visible: root.viewModel.errorText.length > 0
        color: Theme.sysColorErrorContainer

        Row {
            id: errorRow

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            spacing: 12

            Column {
                width: parent.width - okButton.width - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "dayDetailsErrorTitle"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    text: qsTr("Error")
                    color: Theme.sysColorOnErrorContainer
                    font: Theme.font(Theme.body1, "semibold")
                }
                Text {
                    objectName: "dayDetailsErrorText"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    text: root.viewModel.errorText
                    wrapMode: Text.Wrap
                    color: Theme.sysColorOnErrorContainer
                    font: Theme.font(Theme.body2, "regular")
                }
            }
            StyledButton {
                id: okButton

                objectName: "dayDetailsErrorOk"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("OK")
                buttonStyle: MediumEmphasisButtonStyle {}
                onClicked: root.viewModel.clearError()
            }
        }
    }
}
