pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar over a settings screen: its title and, where the screen came over another, the way back.
Rectangle {
    id: root

    required property string title
    property bool showsBack: false

    signal backTapped()

    objectName: "settingsTitleBar"
    implicitWidth: 320
    implicitHeight: 52
    color: "white"

    Item {
        objectName: "settingsBackButton"
        visible: root.showsBack
        width: 52
        height: parent.height

        ThemeIcon {
            anchors.centerIn: parent
            size: 24
            rotation: 90
            source: Theme.kvSymbol("expandMore")
        }
        PlainButton {
            anchors.fill: parent
            // Under the other children, so a control among them still takes its own taps.
            z: -1
            text: qsTranslate("Localizable", "Back")
            onClicked: root.backTapped()
        }
    }
    Text {
        objectName: "settingsTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * 56)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.head5, "semibold")
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
