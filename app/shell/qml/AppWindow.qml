pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Shell

// The app's one window: a stack of full-screen scenes driven by the navigator, a sheet for presented
// screens, and the alert view above everything.
ApplicationWindow {
    id: root

    required property StackViewNavigator navigator
    required property AlertPresenter alertPresenter
    // The first scene (the login screen) and what it starts with.
    required property url rootPage
    required property var rootProperties
    property bool isPad: false

    objectName: "appWindow"
    width: isPad ? 1024 : 390
    height: isPad ? 768 : 844
    visible: true
    title: "Kelvaro"
    color: Theme.brandColor

    // Under the sheet the scenes are hidden from a screen reader too.
    CoverableLayer {
        anchors.fill: parent
        covered: sheet.visible

        StackView {
            id: stack

            objectName: "rootStack"
            // Qt hands a press the sheet's overlay took on to the tap handlers beneath it.
            enabled: !sheet.visible
            anchors.fill: parent
            Component.onCompleted: push(root.rootPage, root.rootProperties, StackView.Immediate)
        }
    }

    Connections {
        target: root.navigator
        function onPushRequested(page, properties) { stack.push(page, properties) }
        // Signing out leaves at once: nothing of the signed-in app, its alerts among them, shows over the
        // login form while it slides away.
        function onPopToRootRequested() { stack.pop(null, StackView.Immediate) }
        function onPresentRequested(page, properties) {
            // A page may ask for its own size on a tablet (the store chooser after login does).
            sheet.preferredSize = properties.sheetSize ?? Qt.size(0, 0)
            // A page may ask to cover the whole screen on a tablet too (the recovery flows do).
            sheet.fullScreen = properties.fullScreen ?? false
            sheetLoader.setSource(page, properties)
            sheet.open()
        }
        function onDismissRequested() { sheet.close() }
    }

    // The kit's sheet; only the navigator closes it, neither Escape nor a tap beside it.
    SheetPopup {
        id: sheet

        property size preferredSize: Qt.size(0, 0)
        property bool fullScreen: false

        objectName: "sheet"
        isPad: root.isPad
        closePolicy: Popup.NoAutoClose
        // Opened, it takes the keyboard's and the screen reader's focus from the scene it covers.
        focus: true
        width: !parent ? 0 : root.isPad && !fullScreen
            ? Math.min(preferredSize.width > 0 ? preferredSize.width : 540, parent.width - 80) : parent.width
        height: !parent ? 0 : root.isPad && !fullScreen
            ? Math.min(preferredSize.height > 0 ? preferredSize.height : 620, parent.height - 80) : parent.height
        onDismissed: sheetLoader.source = ""

        Loader {
            id: sheetLoader

            objectName: "sheetContent"
            anchors.fill: parent
        }
        // Alerts of a presented screen show over it.
        AlertView {
            presenter: root.alertPresenter
        }
    }

    // The signed-in shell shows alerts itself; this one serves the screens below it.
    Item {
        anchors.fill: parent
        visible: root.navigator.depth === 0 && !sheet.visible
        z: 1000

        AlertView {
            presenter: root.alertPresenter
        }
    }
}
