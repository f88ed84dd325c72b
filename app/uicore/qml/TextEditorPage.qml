pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// The full-screen text editor of comments and reasons. Every edit is asked of the controller first; a
// refused one (past the limit) leaves the text as it was.
Rectangle {
    id: root

    required property CommonTextEditorViewController controller

    objectName: "textEditorPage"
    color: "white"
    ViewLifecycle.controller: root.controller
    // The editor opens to be typed in: its text takes the keys at once, as the keyboard comes up with it,
    // once the page is in the window.
    Component.onCompleted: focusOnOpen.start()

    Timer {
        id: focusOnOpen

        interval: 0
        onTriggered: {
            if (root.visible)
                area.forceActiveFocus()
        }
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.controller.textEditorTitle
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingEnabled: root.controller.doneEnabled
        leadingName: "textEditorCancelButton"
        trailingName: "textEditorDoneButton"
        onLeadingTapped: {
            area.focus = false
            root.controller.cancelPressed()
        }
        onTrailingTapped: root.controller.donePressed()
    }

    ScrollView {
        anchors.top: bar.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12

        TextArea {
            id: area

            objectName: "textEditorArea"
            Accessible.name: root.controller.textEditorTitle
            text: root.controller.text
            focus: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: Theme.font(Theme.body1, "regular")
            color: Theme.sysColorOnSurface
            selectByMouse: true
            padding: 4
            background: null
            onTextChanged: {
                if (area.text === root.controller.text)
                    return
                const cursor = area.cursorPosition
                if (!root.controller.textEdited(area.text)) {
                    area.text = root.controller.text
                    area.cursorPosition = Math.min(cursor, area.length)
                }
            }
        }
    }

    Item {
        id: footer

        anchors.bottom: parent.bottom
        width: parent.width
        height: count.text === "" ? 0 : 36

        KVDivider {
            width: parent.width
        }
        Text {
            id: count

            objectName: "textEditorCount"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.controller.characterCountText
            font: Theme.font(Theme.body3, "regular")
            color: Theme.sysColorOnSurfaceVariantLow
        }
    }
}
