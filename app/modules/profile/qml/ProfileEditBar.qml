pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar over an editor: "Cancel" at the leading end, the title, "Done" at the trailing end.
Rectangle {
    id: root

    required property string title
    property string prefix: "profileEdit"

    signal cancelTapped()
    signal doneTapped()

    implicitWidth: 320
    implicitHeight: 52
    color: "white"

    component BarButton: TextButton {
        id: button

        signal tapped()

        anchors.verticalCenter: parent.verticalCenter
        color: Theme.brandColor
        font: Theme.font(Theme.body1, "semibold")
        onClicked: button.tapped()
    }

    BarButton {
        objectName: root.prefix + "Cancel"
        x: 16
        text: qsTranslate("Localizable", "Cancel")
        onTapped: root.cancelTapped()
    }
    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * 90)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        color: Theme.darkTextColor
        font: Theme.font(Theme.head5, "semibold")
    }
    BarButton {
        objectName: root.prefix + "Done"
        anchors.right: parent.right
        anchors.rightMargin: 16
        text: qsTranslate("Localizable", "Done")
        onTapped: root.doneTapped()
    }
    KVDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.outlineVariantLight
    }
}
