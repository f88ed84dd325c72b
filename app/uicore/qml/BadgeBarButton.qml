pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// A bar button with the rounded label badge of its `badge`: the button (the children given) does not clip,
// so the badge may stick out of it at its origin. A first value appears as it is, a changed value bounces
// in (scale 1.5 to 1 in 0.2 seconds), and a badge that goes shrinks away within 0.2 seconds.
Item {
    id: root

    required property BadgeBarButtonItem badge
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    clip: false

    Item {
        id: holder

        anchors.fill: parent
    }

    Rectangle {
        id: label

        // The text shown while the badge shrinks away is the one it had.
        property string text: ""

        objectName: "badgeBarButtonLabel"
        x: root.badge.frame.x
        y: root.badge.frame.y
        width: root.badge.frame.width
        height: root.badge.frame.height
        radius: height / 2
        clip: true
        color: root.badge.badgeBGColor
        visible: root.badge.hasBadge || shrink.running
        Accessible.role: Accessible.StaticText
        Accessible.name: label.text

        Text {
            objectName: "badgeBarButtonText"
            anchors.centerIn: parent
            text: label.text
            color: root.badge.badgeTextColor
            font: root.badge.badgeFont
        }
    }

    NumberAnimation {
        id: bounce

        target: label
        property: "scale"
        from: 1.5
        to: 1
        duration: 200
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 1.3, 1, 1, 1, 1]
    }
    NumberAnimation {
        id: shrink

        target: label
        property: "scale"
        to: 0
        duration: 200
        onFinished: label.scale = 1
    }

    Connections {
        target: root.badge

        function onBadgeChanged() {
            if (root.badge.hasBadge) {
                if (shrink.running) {
                    shrink.stop();
                    label.scale = 1;
                }
                label.text = root.badge.shownText;
            }
        }
        function onBounced() {
            shrink.stop();
            bounce.restart();
        }
        function onRemoved() {
            bounce.stop();
            shrink.restart();
        }
    }
    Component.onCompleted: label.text = root.badge.shownText
}
