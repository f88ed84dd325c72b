import QtQuick
import Kelvaro.UIComponents

// The invitation under a day's cards to see who works that day; "Show me" opens them.
Rectangle {
    id: root

    signal showMe

    objectName: "everyoneElseBanner"
    implicitHeight: Math.max(question.implicitHeight + showMeButton.implicitHeight + 8, art.height) + 32
    radius: 12
    color: Theme.sysColorSurfaceContainer
    border.width: 1
    border.color: Theme.outlineVariantLight

    Column {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - art.width - 8
        spacing: 8

        Text {
            id: question

            width: parent.width
            text: qsTr("Want to know who works this day?")
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.sysColorOnSurface
            font: Theme.font(Theme.body2, "medium")
        }
        PlainButton {
            id: showMeButton

            objectName: "everyoneElseBannerShowMe"
            implicitWidth: showMeRow.implicitWidth
            implicitHeight: Math.max(showMeRow.implicitHeight, 32)
            text: qsTr("Show me")
            onClicked: root.showMe()

            Row {
                id: showMeRow

                objectName: "everyoneElseBannerShowMeLabel"
                anchors.verticalCenter: parent.verticalCenter
                // 16 before the arrow, 12 between it and the words.
                leftPadding: 16
                spacing: 12

                ThemeIcon {
                    objectName: "everyoneElseBannerShowMeArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 12
                    source: Theme.tinted(Theme.symbol("arrow.right"), Theme.sysColorOnTertiaryContainer)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: showMeButton.text
                    color: Theme.sysColorOnTertiaryContainer
                    font: Theme.font(Theme.body2, "medium")
                }
            }
        }
    }
    ThemeIcon {
        id: art

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 72
        source: Theme.kvSymbol("aboutOurTeam")
    }
}
