pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The login screen: the launch splash, the credential box and the recovery links over the brand
// background. Every decision lives in the controller; this file only lays out and forwards actions.
FocusScope {
    id: root

    required property AuthenticationViewController controller
    // Phones show the logo above the box; tablets centre a wider composition.
    property bool isPad: false

    // The splash fades out only once it has been drawn: a fade begun before the window's first frame
    // would blend the whole window at that frame (Qt's raster engine starts its painting threads for
    // it) and spend the fade's start on a screen not yet shown.
    property bool splashDrawn: false
    readonly property bool formShown: root.controller.formVisible && root.splashDrawn

    objectName: "authenticationPage"
    ViewLifecycle.controller: root.controller

    // Marked once the swap's handlers have all run: marking it makes the form (see below), which would
    // otherwise hold up whatever else waits on the first frame's swap.
    Connections {
        target: root.Window.window
        enabled: !root.splashDrawn
        function onFrameSwapped() { splashDrawnMark.start() }
    }
    Timer {
        id: splashDrawnMark

        interval: 0
        onTriggered: root.splashDrawn = true
    }

    Connections {
        target: root.controller
        function onFocusPasswordRequested() { (form.item as LoginForm)?.focusPassword() }
        function onDismissKeyboardRequested() { root.forceActiveFocus() }
    }

    // Everything the splash covers, made once the splash has been drawn (see LoginForm.qml).
    Loader {
        id: form

        anchors.fill: parent
        active: root.splashDrawn
        Component.onCompleted: setSource("LoginForm.qml", {controller: root.controller, isPad: root.isPad})
    }
    // Bound once the form is made: made with it false, the form fades in as it did when it was made early.
    Binding {
        target: form.item as LoginForm
        when: form.status === Loader.Ready
        property: "formShown"
        value: root.formShown
    }
    Connections {
        target: form.item as LoginForm
        function onDismissKeyboard() { root.forceActiveFocus() }
    }

    // The launch splash, laid over the screen until the form has faded in.
    Rectangle {
        id: splash

        objectName: "splashView"
        anchors.fill: parent
        color: Theme.brandColor
        visible: root.controller.splashVisible
        opacity: root.formShown ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: root.controller.fadeDuration } }

        // Loaded at its drawn size (Qt Quick multiplies the source size by the screen's pixel ratio) and
        // centred on whole pixels, so it is copied as it is: a smoothed draw, even at one to one, blends
        // it in Qt's raster painting threads at the first frame.
        Image {
            anchors.centerIn: parent
            source: "image://resourcesvg/qt/qml/Kelvaro/Login/images/kv-logo-white.svg"
            width: 96
            height: 96
            sourceSize.width: 96
            sourceSize.height: 96
            smooth: false
        }
    }

    // The activity indicator: blocks touches while the controller works.
    BusyCover {
        objectName: "activityIndicator"
        shown: root.controller.busy
        // The form under it is dimmed; the launch splash, which hides the form, is not (blending the
        // whole window at the first frame starts Qt's raster painting threads, and nothing waits under it).
        veiled: !splash.visible || splash.opacity < 1
        veilColor: Qt.rgba(0, 0, 0, 0.25)

        Rectangle {
            width: 76
            height: 76
            radius: 14
            color: Qt.rgba(0, 0, 0, 0.55)

            // Made in the pass after the first frame, with the form, and kept (see LoginBusyIndicator.qml).
            Loader {
                anchors.centerIn: parent
                active: root.splashDrawn
                Component.onCompleted: setSource("LoginBusyIndicator.qml", {controller: root.controller})
            }
        }
    }
}
