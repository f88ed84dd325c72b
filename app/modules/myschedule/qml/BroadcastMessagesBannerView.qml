pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The yellow banner of broadcast messages the user has not seen: how many, then the leading one's title and
// text; a tap anywhere opens the messages.
Rectangle {
    id: root

    property string header
    property string title
    property string body

    signal tapped()

    // Texts from the server are shown as they stand, never read as markup.
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    objectName: "broadcastMessagesBanner"
    color: Theme.yellowBackgroundColor

    PlainButton {
        id: tap

        anchors.fill: parent
        text: root.header
        onClicked: root.tapped()
    }

    Row {
        x: 12
        width: parent.width - 24
        height: parent.height

        Column {
            id: bell

            Item {
                width: 12
                height: 10
            }
            ThemeIcon {
                objectName: "broadcastMessagesBannerBell"
                width: 12
                height: 14
                sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
                sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
                fillMode: Image.Stretch
                source: Theme.tinted(Theme.symbol("bell.fill"), Theme.darkTextColor)
            }
        }
        Item {
            width: 8
            height: 1
        }
        Item {
            width: parent.width - bell.width - 8
            height: parent.height

            Column {
                anchors.left: parent.left
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: "broadcastMessagesBannerHeader"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: root.header
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body1, "semibold")
                }
                // One text of two runs: the title in semibold, then " - " and the text.
                Text {
                    id: line

                    readonly property font titleFont: Theme.font(Theme.body3, "semibold")

                    objectName: "broadcastMessagesBannerMessage"
                    width: parent.width
                    textFormat: Text.RichText
                    text: "<span style=\"font-weight:" + line.titleFont.weight + "\">" + root.escaped(root.title) + "</span>"
                          + root.escaped(qsTranslate("Localizable", " - %1").arg(root.body))
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
            }
            ThemeIcon {
                id: chevron

                objectName: "broadcastMessagesBannerChevron"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 13
                sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
                sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
                fillMode: Image.Stretch
                source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.darkTextColor)
            }
        }
    }
}
