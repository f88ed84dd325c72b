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
    // The trailing button's text while it is disabled (a form that may not be saved yet greys its Done).
    property color trailingDisabledColor: "white"
    // The buttons' object names, for tests (a screen reader reads their titles).
    property string leadingName: "sheetLeadingButton"
    property string trailingName: "sheetTrailingButton"
    // A sheet that cannot close yet (its request still runs) greys its leading button.
    property bool leadingEnabled: true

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
        // A sheet's title is the first thing a screen reader says of it.
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.ignored: text.length === 0
    }

    BarButton {
        id: leading

        objectName: root.leadingName
        height: root.height
        text: root.leadingTitle
        visible: text !== ""
        emphasized: true
        enabled: root.leadingEnabled
        onClicked: root.leadingTapped()
    }

    BarButton {
        id: trailing

        objectName: root.trailingName
        anchors.right: parent.right
        height: root.height
        text: root.trailingTitle
        visible: text !== ""
        enabled: root.trailingEnabled
        textColor: enabled ? Qt.rgba(1, 1, 1, 1) : root.trailingDisabledColor
        onClicked: root.trailingTapped()
    }
}
