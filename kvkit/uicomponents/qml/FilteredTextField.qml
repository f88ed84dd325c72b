pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A text field of the newer screens with the kit's input filters: digits only, a length limit counted in
// user-perceived characters, and a clear button while there is text. A filtered text is written back
// only when it differs.
TextField {
    id: root

    property bool digitsOnly: false
    // Negative: no limit.
    property int maxLength: -1
    property bool showsClearButton: false

    objectName: "filteredTextField"
    font: Theme.font(Theme.body1, "regular")
    color: Theme.sysColorOnSurface
    placeholderTextColor: Theme.sysColorOnSurfaceVariantLow
    // What it asks for is what a screen reader says.
    Accessible.name: root.placeholderText
    leftPadding: 12
    rightPadding: clearButton.visible ? clearButton.width + 8 : 12
    implicitHeight: 44
    background: Rectangle {
        radius: 8
        color: Theme.sysColorSurfaceContainerLow
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.activeFocus ? Theme.brandColor : Theme.outlineVariantLight
    }

    function applyFilters() {
        let filtered = root.text
        if (root.digitsOnly)
            filtered = TextFilters.digitsOnly(filtered)
        if (root.maxLength >= 0)
            filtered = TextFilters.limitText(filtered, root.maxLength)
        if (filtered !== root.text)
            root.text = filtered
    }

    onTextChanged: applyFilters()
    Component.onCompleted: applyFilters()

    PlainButton {
        id: clearButton

        objectName: "textFieldClearButton"
        visible: root.showsClearButton && root.text !== ""
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        text: qsTranslate("Localizable", "Clear")
        onClicked: root.clear()

        ThemeIcon {
            anchors.centerIn: parent
            size: 18
            source: Theme.tinted(Theme.image("multiply-circle-fill"), Theme.sysColorOnSurfaceVariantLow)
        }
    }
}
