pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The bar of a page over the list: a back (or cancel) button, the title, and up to two actions.
Rectangle {
    id: root

    property string title
    property string backText: qsTranslate("Localizable", "Back")
    property string backName: "toDoBackButton"
    property string actionText
    property string actionName: "toDoBarAction"
    property bool actionEnabled: true
    property string secondActionText
    property string secondActionName: "toDoBarSecondAction"

    signal back()
    signal action()
    signal secondAction()

    height: 48
    color: Theme.kvBlueBrandColor

    KVButton {
        objectName: root.backName
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        text: root.backText
        palette.buttonText: "white"
        palette.windowText: "white"
        font: Theme.font(Theme.body2, "medium")
        onClicked: root.back()
    }

    Text {
        anchors.centerIn: parent
        width: parent.width - (root.secondActionText.length > 0 ? 300 : 200)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.title
        color: "white"
        font: Theme.font(Theme.body1, "bold")
    }

    KVButton {
        objectName: root.secondActionName
        visible: root.secondActionText.length > 0
        enabled: root.actionEnabled
        anchors.right: action.visible ? action.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        text: root.secondActionText
        palette.buttonText: "white"
        palette.windowText: "white"
        opacity: enabled ? 1 : 0.5
        font: Theme.font(Theme.body2, "medium")
        onClicked: root.secondAction()
    }

    KVButton {
        id: action

        objectName: root.actionName
        visible: root.actionText.length > 0
        enabled: root.actionEnabled
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        text: root.actionText
        palette.buttonText: "white"
        palette.windowText: "white"
        opacity: enabled ? 1 : 0.5
        font: Theme.font(Theme.body2, "bold")
        onClicked: root.action()
    }
}
