pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar on top of the kit's modal screens (chooser, date picker, store sheet): the title in the middle,
// a leading and a trailing text button, all in white on the brand colour.
Rectangle {
    id: root

    property string title
    property string leadingTitle: qsTranslate("Localizable", "Cancel")
    property string trailingTitle
    property bool trailingEnabled: true
    // The buttons' object names, for tests and accessibility tools.
    property string leadingName: "sheetLeadingButton"
    property string trailingName: "sheetTrailingButton"

    signal leadingTapped()
    signal trailingTapped()

    objectName: "sheetNavigationBar"
    implicitWidth: 320
    implicitHeight: 52
    color: Theme.brandColor

    Text {
        objectName: "sheetNavigationTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Math.max(leading.width, trailing.width) - 24)
        // Titles may be names from the server: never read as markup.
        textFormat: Text.PlainText
        text: root.title
        font: Theme.font(Theme.head4, "semibold")
        color: "white"
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }

    component BarButton: Item {
        id: button

        property alias text: label.text

        signal tapped()

        width: label.implicitWidth + 32
        height: root.height
        Accessible.role: Accessible.Button
        Accessible.name: label.text
        TapGuard.enabled: true

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 8
            height: 36
            radius: 18
            color: tap.pressed ? Qt.rgba(1, 1, 1, 0.18) : "transparent"
        }
        Text {
            id: label

            anchors.centerIn: parent
            font: Theme.font(Theme.body1, "semibold")
            color: "white"
        }
        TapHandler {
            id: tap

            onTapped: if (button.TapGuard.take()) button.tapped()
        }
    }

    BarButton {
        id: leading

        objectName: root.leadingName
        text: root.leadingTitle
        visible: text !== ""
        onTapped: root.leadingTapped()
    }

    BarButton {
        id: trailing

        objectName: root.trailingName
        anchors.right: parent.right
        text: root.trailingTitle
        visible: text !== ""
        enabled: root.trailingEnabled
        opacity: enabled ? 1 : 0.5
        onTapped: root.trailingTapped()
    }
}
