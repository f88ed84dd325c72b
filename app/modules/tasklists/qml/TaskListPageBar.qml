pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar over a list's rows and over the row editor: a back button and the page's title.
Rectangle {
    id: root

    required property string title
    required property string backName

    signal back

    height: 48
    color: "white"

    Item {
        objectName: root.backName
        width: 64
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: qsTranslate("Localizable", "Back")

        ThemeIcon {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            source: Theme.tinted(Theme.symbol("chevron.backward"), Theme.kvBlueBrandColor)
        }
        TapHandler {
            onTapped: root.back()
        }
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 140
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        elide: Text.ElideRight
        font: Theme.font(Theme.body1, "bold")
        color: Theme.darkTextColor
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
