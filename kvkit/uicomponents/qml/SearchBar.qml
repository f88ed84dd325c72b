pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The search field above searchable lists. It shows the caller's `text` and hands every edit back through
// textEdited(); while the field is edited a clear button and "Cancel" show. editingChanged() tells the
// caller when editing begins and ends. The return key does nothing of its own unless `returnEndsEditing`
// is set; then it leaves the field, as endEditing() does.
Item {
    id: root

    property string text
    property bool isEditing: false
    property string placeholder: qsTranslate("Localizable", "Search ...")
    property bool returnEndsEditing: false
    property font textFont: Theme.font(Theme.body1, "regular")

    // Leaves the field with its text, which hides the keyboard and ends editing.
    function endEditing() {
        if (!field.activeFocus)
            return
        field.focus = false
        root.forceActiveFocus()
    }

    // Empties the text and leaves the field, which hides the keyboard and ends editing.
    function cancelEditing() {
        root.isEditing = false
        field.clear()
        root.textEdited("")
        field.focus = false
        root.forceActiveFocus()
        root.cancelled()
    }
    // Room after the field: the bar's margin, and "Cancel" while editing.
    property real _trailingRoom: 10

    signal textEdited(string text)
    signal editingChanged(bool editing)
    // "Cancel" or Escape: the search is given up, not only left.
    signal cancelled()

    objectName: "searchBar"
    implicitWidth: 320
    implicitHeight: 36 + 2 * 8

    TextField {
        id: field

        objectName: "searchBarField"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - x - root._trailingRoom
        height: 36
        text: root.text
        placeholderText: root.placeholder
        placeholderTextColor: Theme.sysColorOnSurfaceVariantLow
        font: root.textFont
        color: Theme.sysColorOnSurface
        leftPadding: 7 + 25
        rightPadding: 7 + 25
        topPadding: 7
        bottomPadding: 7
        verticalAlignment: TextInput.AlignVCenter
        background: Rectangle {
            radius: 8
            // The platform's sixth system grey.
            color: "#F2F2F7"
            antialiasing: true
        }
        Accessible.name: placeholderText

        onTextEdited: root.textEdited(text)
        Keys.onEscapePressed: root.cancelEditing()
        Keys.onReturnPressed: event => {
            if (root.returnEndsEditing)
                root.endEditing()
            else
                event.accepted = false
        }
        Keys.onEnterPressed: event => {
            if (root.returnEndsEditing)
                root.endEditing()
            else
                event.accepted = false
        }
        onActiveFocusChanged: {
            root.isEditing = activeFocus
            root.editingChanged(root.isEditing)
        }

        ThemeIcon {
            objectName: "searchBarMagnifier"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            source: Theme.tinted(Theme.image("magnifyingglass"), Theme.sysColorOnSurfaceVariantLow)
        }

        PlainButton {
            objectName: "searchBarClearButton"
            visible: root.isEditing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 18 + 2 * 8
            height: parent.height
            text: qsTranslate("Localizable", "Clear")
            // Taking focus would end the editing it belongs to before the click lands; a screen reader's
            // press needs no focus.
            focusPolicy: Qt.NoFocus
            // Empties the text; editing goes on.
            onClicked: {
                field.clear()
                root.textEdited("")
            }

            ThemeIcon {
                anchors.centerIn: parent
                size: 18
                source: Theme.tinted(Theme.image("multiply-circle-fill"), Theme.sysColorOnSurfaceVariantLow)
            }
        }
    }

    PlainButton {
        id: cancel

        objectName: "searchBarCancelButton"
        // Off the trailing edge at rest; slides in while editing.
        x: root.width
        anchors.verticalCenter: parent.verticalCenter
        width: cancelLabel.implicitWidth
        height: field.height
        opacity: 0
        visible: opacity > 0
        text: cancelLabel.text
        enabled: root.isEditing
        // As the clear button; Escape in the field cancels from the keyboard.
        focusPolicy: Qt.NoFocus
        onClicked: root.cancelEditing()

        Text {
            id: cancelLabel

            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Localizable", "Cancel")
            font: Theme.font(Theme.body1, "regular")
            color: Theme.brandColor
        }
    }

    states: State {
        name: "editing"
        when: root.isEditing

        PropertyChanges {
            root._trailingRoom: cancel.width + 18
            cancel.x: root.width - cancel.width - 10
            cancel.opacity: 1
        }
    }

    transitions: Transition {
        NumberAnimation {
            properties: "_trailingRoom,x,opacity"
            duration: 200
            easing.type: Easing.OutCubic
        }
    }
}
