pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar over a list's rows and over the row editor: a back button and the page's title.
Rectangle {
    id: root

    required property string title
    required property string backName
    /** Shown at the bar's right end (the tablet's business day). */
    property string trailingText: ""
    /** The name of a more button at the bar's right end; none without one. */
    property string moreName: ""

    signal back
    signal more

    height: 48
    color: "white"

    PlainButton {
        id: backButton

        objectName: root.backName
        width: backRow.implicitWidth + 24
        height: parent.height
        text: qsTranslate("Localizable", "Back")
        onClicked: root.back()

        Row {
            id: backRow

            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2039"
                font: Theme.font(Theme.head3, "regular")
                color: Theme.kvBlueBrandColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: backButton.text
                font: Theme.font(Theme.body1, "regular")
                color: Theme.kvBlueBrandColor
            }
        }
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 160
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        elide: Text.ElideRight
        font: Theme.font(Theme.body1, "bold")
        color: Theme.darkTextColor
    }
    TextButton {
        objectName: root.moreName
        visible: root.moreName.length > 0
        anchors.right: trailing.visible ? trailing.left : parent.right
        anchors.rightMargin: trailing.visible ? 8 : 4
        width: implicitWidth + 24
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        text: qsTranslate("Localizable", "More")
        font: Theme.font(Theme.body1, "regular")
        color: Theme.kvBlueBrandColor
        onClicked: root.more()
    }
    Text {
        id: trailing

        objectName: root.backName + "Trailing"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.trailingText.length > 0
        text: root.trailingText
        font: Theme.font(Theme.body2, "regular")
        color: Theme.kvBlueBrandColor
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
