pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Pay

// The pay-card banner's "Learn More" sheet: the logo and close button, the flow's tiles and the issuer's
// statement, in one scrolling column.
Rectangle {
    id: root

    required property ZantoBannerDetailViewModel viewModel

    objectName: "zantoBannerDetail"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    // Touches stay on the sheet.
    MouseArea {
        anchors.fill: parent
    }

    // A rounded grey tile whose soft black shadow (10 %) falls four points down and fades out over
    // `shadowRadius` points.
    component Tile: Item {
        id: tile

        default property alias content: tileColumn.data
        property int shadowRadius: 3

        width: parent.width
        implicitHeight: tileColumn.implicitHeight + 32

        Repeater {
            model: tile.shadowRadius

            delegate: Rectangle {
                required property int index
                readonly property real spread: index + 1

                x: -spread
                y: 4 - spread
                width: tile.width + 2 * spread
                height: tile.height + 2 * spread
                radius: 22 + spread
                color: Qt.rgba(0, 0, 0, 0.1 / tile.shadowRadius)
                antialiasing: true
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 22
            color: Theme.zantoMono200
            antialiasing: true

            Column {
                id: tileColumn

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
            }
        }
    }

    component Badge: Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: badgeText.implicitWidth + 8
        height: badgeText.implicitHeight + 8
        radius: 4
        color: Theme.zantoBrandSecondary

        Text {
            id: badgeText

            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Available to you now!")
            font: Theme.font(Theme.body5, "bold")
            color: "white"
        }
    }

    component BodyText: Text {
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.font(Theme.body1, "regular")
        color: "black"
    }

    component NoteText: Text {
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.font(Theme.body6, "regular")
        color: Theme.zantoContentSecondary
    }

    component TitleText: Text {
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.font(Theme.head3, "semibold")
        color: Theme.zantoBrand
    }

    component EarnedWagesTile: Tile {
        id: earned

        // Empty: no amount on offer, and no line for it.
        property string amount

        objectName: "zantoEarnedWagesTile"

        Badge {}
        Text {
            objectName: "zantoOfferAmount"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: earned.amount !== ""
            text: earned.amount
            font: Theme.font(Theme.head2, "regular")
            color: "black"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "In Earned Wages")
            font: Theme.font(Theme.body1, "bold")
            color: "black"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "Access up to 50% of your earnings. Transfer money to an account of your choice, when you need it.")
            font: Theme.font(Theme.body3, "regular")
            color: Theme.zantoContentSecondary
        }
    }

    component TipPayOutTile: Tile {
        objectName: "zantoTipPayOutTile"
        shadowRadius: 4

        Badge {}
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "Tip Pay Out")
            font: Theme.font(Theme.body1, "bold")
            color: "black"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "Your employer pays out tips through Zanto. Automatically receive earned tips to an account of your choice as you earn them.")
            font: Theme.font(Theme.body3, "regular")
            color: Theme.zantoContentSecondary
        }
    }

    component StoreBadge: Rectangle {
        id: storeBadge

        property string label
        property string store

        signal tapped()

        width: 135
        height: 40
        radius: 8
        color: "black"

        PlainButton {
            anchors.fill: parent
            text: storeBadge.label + " " + storeBadge.store
            onClicked: storeBadge.tapped()
        }

        Column {
            anchors.centerIn: parent

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: storeBadge.label
                font: Theme.font(Theme.body6, "regular")
                color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: storeBadge.store
                font: Theme.font(Theme.body2, "semibold")
                color: "white"
            }
        }
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: page.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}

        Column {
            id: page

            width: Math.min(scroller.width, 640)
            x: (scroller.width - width) / 2
            bottomPadding: 24

            Item {
                width: parent.width
                height: 108

                Row {
                    x: 24
                    y: 24
                    spacing: 6

                    Rectangle {
                        width: 60
                        height: 60
                        radius: 14
                        color: Theme.zantoBrand

                        Text {
                            anchors.centerIn: parent
                            text: "Z"
                            font: Theme.font(Theme.head2, "bold")
                            color: "white"
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Zanto"
                        font: Theme.font(Theme.head2, "bold")
                        color: Theme.zantoBrandSecondary
                    }
                }

                Item {
                    objectName: "zantoDetailClose"
                    anchors.right: parent.right
                    y: 12
                    width: 48
                    height: 48

                    PlainButton {
                        anchors.fill: parent
                        text: qsTranslate("Localizable", "Close")
                        onClicked: root.viewModel.close()
                    }

                    ThemeIcon {
                        anchors.centerIn: parent
                        size: 24
                        source: Theme.tinted(Theme.symbol("xmark"), Theme.zantoContentSecondary)
                    }
                }
            }

            Column {
                x: 24
                width: parent.width - 48
                spacing: 24

                Column {
                    objectName: "zantoIntroductionTile"
                    width: parent.width
                    spacing: 16
                    visible: root.viewModel.introduction.length > 0

                    Repeater {
                        model: root.viewModel.introduction

                        delegate: BodyText {
                            required property string modelData

                            text: modelData
                        }
                    }
                }

                Row {
                    id: amountRow

                    width: parent.width
                    spacing: 16
                    visible: root.viewModel.amountTilesInRow
                    height: visible ? Math.max(rowEarned.implicitHeight, rowTips.implicitHeight) : 0

                    EarnedWagesTile {
                        id: rowEarned

                        objectName: "zantoEarnedWagesTileInRow"
                        amount: root.viewModel.offerAmount
                        width: (amountRow.width - 16) / 2
                        height: amountRow.height
                    }
                    TipPayOutTile {
                        id: rowTips

                        objectName: "zantoTipPayOutTileInRow"
                        width: (amountRow.width - 16) / 2
                        height: amountRow.height
                    }
                }

                EarnedWagesTile {
                    amount: root.viewModel.offerAmount
                    visible: root.viewModel.earnedWages && !root.viewModel.amountTilesInRow
                }
                TipPayOutTile {
                    visible: root.viewModel.tipPayOut && !root.viewModel.amountTilesInRow
                }

                Column {
                    objectName: "zantoCardTile"
                    width: parent.width
                    spacing: 16
                    visible: root.viewModel.card

                    TitleText {
                        text: qsTranslate("Localizable", "Zanto Visa® Card")
                    }
                    TitleText {
                        objectName: "zantoCardTipLine"
                        visible: root.viewModel.cardTipLine
                        text: qsTranslate("Localizable", "Receive Tip Pay Out¹ fee free, only with the Zanto Card.")
                    }
                    BodyText {
                        text: qsTranslate("Localizable", "The Zanto Card is a simple and secure way to direct deposit your pay and use your earnings to make purchases everywhere Visa debit cards are accepted.")
                    }
                    Column {
                        width: parent.width
                        spacing: 6

                        Repeater {
                            model: ["Build financial flexibility with personal finance tools",
                                "Enjoy surcharge-free ATM withdrawals", "Save on the cost of cashing your paycheck",
                                "No setup, monthly or inactivity fees"]

                            delegate: Row {
                                id: feature

                                required property string modelData

                                spacing: 8

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: Theme.zantoBrand
                                }
                                Text {
                                    text: feature.modelData
                                    font: Theme.font(Theme.body3, "regular")
                                    color: "black"
                                }
                            }
                        }
                    }
                    NoteText {
                        objectName: "zantoCardBankFootnote"
                        visible: root.viewModel.cardBankFootnote
                        text: root.viewModel.bankFootnote
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 252
                        height: 164
                        radius: 14
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Theme.zantoBrandSecondary }
                            GradientStop { position: 1; color: Theme.zantoBrand }
                        }

                        Text {
                            x: 18
                            y: 16
                            text: "Zanto"
                            font: Theme.font(Theme.head3, "bold")
                            color: "white"
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 16
                            text: "VISA"
                            font: Theme.font(Theme.head3, "bold")
                            color: "white"
                        }
                    }
                }

                Column {
                    objectName: "zantoDirectDepositTile"
                    width: parent.width
                    spacing: 16
                    visible: root.viewModel.directDeposit

                    TitleText {
                        text: qsTranslate("Localizable", "Set up Direct Deposit with Zanto")
                    }
                    Column {
                        width: parent.width
                        spacing: 4

                        BodyText {
                            text: root.viewModel.directDepositBody
                        }
                        NoteText {
                            objectName: "zantoDirectDepositFootnote"
                            text: root.viewModel.directDepositFootnote
                        }
                    }
                }

                Rectangle {
                    objectName: "zantoInvitationTile"
                    width: parent.width
                    visible: root.viewModel.invitation
                    implicitHeight: invitation.implicitHeight + 32
                    color: Theme.zantoBrandSecondary50

                    Column {
                        id: invitation

                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 8

                        Text {
                            objectName: "zantoInvitationCode"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: root.viewModel.hasInvitationCode
                            textFormat: Text.PlainText
                            text: root.viewModel.invitationLine
                            font: Theme.font(Theme.body1, "semibold")
                            color: "black"
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: qsTranslate("Localizable", "Use this 6-digit invitation code when creating your account with Zanto!")
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.zantoContentSecondary
                        }
                    }
                }

                Row {
                    objectName: "zantoAppStoreTile"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    visible: root.viewModel.download

                    StoreBadge {
                        objectName: "zantoAppStoreBadge"
                        label: qsTranslate("Localizable", "Download on the")
                        store: "App Store"
                        onTapped: root.viewModel.appStoreTapped()
                    }
                    StoreBadge {
                        objectName: "zantoGooglePlayBadge"
                        label: qsTranslate("Localizable", "Get it on")
                        store: "Google Play"
                        onTapped: root.viewModel.playStoreTapped()
                    }
                }

                Column {
                    objectName: "zantoIssuerStatement"
                    width: parent.width
                    spacing: 4

                    Repeater {
                        model: root.viewModel.issuerStatement

                        delegate: NoteText {
                            required property string modelData

                            text: modelData
                        }
                    }
                }
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }
}
