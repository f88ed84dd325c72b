pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// One task row on a phone: its controls, each set through an input of its kind, the probe's live
// reading while the row holds a temperature, and the row's more menu.
Rectangle {
    id: root

    required property TaskListTaskRowController editor

    objectName: "taskRowEditor"
    color: Theme.lightGrayBackgroundColor

    MouseArea {
        anchors.fill: parent
        onClicked: editorList.forceActiveFocus()
    }

    TaskListPageBar {
        id: editorBar

        width: parent.width
        title: root.editor.editorTitle
        backName: "taskRowEditorBack"
        onBack: {
            // A value being typed is committed before the editor may close.
            editorList.forceActiveFocus()
            root.editor.close()
        }
    }

    // The probe's reading while the row holds a temperature.
    Rectangle {
        id: editorLiveBanner

        objectName: "taskRowLiveReadingBanner"
        anchors.top: editorBar.bottom
        width: parent.width
        height: root.editor.liveReading.length > 0 ? 33 : 0
        visible: height > 0
        color: Theme.kvBlueBrandColor

        Text {
            objectName: "taskRowLiveReading"
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Live Reading") + ": " + root.editor.liveReading
            font: Theme.font(Theme.body2, "medium")
            color: "white"
        }
    }

    ListView {
        id: editorList

        objectName: "taskRowControls"
        anchors.top: editorLiveBanner.bottom
        anchors.topMargin: 12
        anchors.bottom: itemsButton.top
        anchors.bottomMargin: 8
        width: parent.width
        clip: true
        model: root.editor.controls
        delegate: TaskControlDelegate {
            width: ListView.view.width
            editor: root.editor
        }
    }

    StyledButton {
        id: itemsButton

        objectName: "taskRowMoreButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        buttonStyle: MediumEmphasisButtonStyle {}
        text: qsTranslate("Localizable", "More")
        onClicked: {
            editorList.forceActiveFocus()
            root.editor.openRowMenu(root.editor.editorRowId)
        }
    }
}
