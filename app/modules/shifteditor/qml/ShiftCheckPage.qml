pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// A page of the save's checks: a title, the text in a scroll view (its emphasised sentences in bold) and
// one or two buttons at the bottom.
Rectangle {
    id: root

    property string title
    property string text
    // The sentences of the text shown in bold.
    property var emphasis: []
    property string primaryTitle
    property string primaryName
    property string secondaryTitle
    property string secondaryName
    // The consent and estimate pages show where the reader is in their text while it scrolls.
    property bool showsScrollIndicator: false

    signal primaryTapped()
    signal secondaryTapped()

    function styled(): string {
        // Plain text as rich text: the server's names must not read as markup.
        let html = root.text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        for (const sentence of root.emphasis) {
            const plain = sentence.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            html = html.replace(plain, "<b>" + plain + "</b>")
        }
        return html.replace(/\n/g, "<br/>")
    }

    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.title
        leadingTitle: ""
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: buttons.top
        anchors.margins: 20
        width: parent.width - 40
        x: 20
        clip: true
        contentHeight: body.implicitHeight
        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {
            objectName: "checkPageScrollIndicator"
            visible: root.showsScrollIndicator
        }

        Text {
            id: body

            width: parent.width
            textFormat: Text.StyledText
            text: root.styled()
            wrapMode: Text.Wrap
            font: Theme.font(Theme.body2, "regular")
            color: Theme.darkTextColor
        }
    }

    Column {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        x: 20
        width: parent.width - 40
        spacing: 10

        // A real button: a tap, Space, Return and a screen reader's press answer it.
        component PageButton: PlainButton {
            id: button

            property string title
            property bool filled: true

            signal tapped()

            width: parent.width
            height: 44
            visible: title !== ""
            text: title
            onClicked: button.tapped()

            background: Rectangle {
                radius: 6
                color: button.filled ? (button.down ? Qt.darker(Theme.brandColor, 1.2) : Theme.brandColor) : "white"
                border.color: button.visualFocus ? Theme.sysColorOnSurface : Theme.brandColor
                border.width: button.filled && !button.visualFocus ? 0 : (button.visualFocus ? 2 : 1)
            }
            contentItem: Text {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: button.title
                font: Theme.font(Theme.body3, "semibold")
                color: button.filled ? "white" : Theme.brandColor
            }
        }

        PageButton {
            objectName: root.secondaryName
            title: root.secondaryTitle
            filled: false
            onTapped: root.secondaryTapped()
        }
        PageButton {
            objectName: root.primaryName
            title: root.primaryTitle
            onTapped: root.primaryTapped()
        }
    }
}
