pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// The wheel of a PickerSheetModel's options on its own: it opens resting on the selection, and a turn by
// the user (a finger, a notch of the mouse wheel, the arrow keys, a screen reader's increase and decrease)
// writes it. The picker sheet sets it under its Cancel and Done bar; an input view shows it bare.
FocusScope {
    id: view

    required property PickerSheetModel model
    // A screen whose wheel has lines of its own height and type sets them; by default the wheel shares its
    // height among five lines and sets the chosen one in semibold.
    property real lineHeight: 0
    property font lineFont: Theme.font(Theme.head4, "regular")
    property font chosenLineFont: Theme.font(Theme.head4, "semibold")
    // What the wheel chooses, read by a screen reader before the line it rests on.
    property string label
    // The wheel's own object name, for a screen that keeps its own.
    property string wheelName: "pickerWheel"
    // A wheel of a clock's hours or minutes goes round: the first line follows the last, either way. Set it
    // only where there are more lines than the wheel shows, or a line would show twice.
    property bool wrap: false
    // The band behind the chosen line; a screen that draws one band behind several wheels clears it.
    property bool showsBand: true
    // The user is turning the wheel (a finger on it, or its spin after one); it chooses where it rests.
    readonly property bool moving: wheel.moving

    objectName: "pickerWheelView"
    implicitWidth: 320
    implicitHeight: view.lineHeight > 0 ? view.lineHeight * 5 : 205
    // What a screen reader meets: the wheel's name and the line it rests on, turned by increase and decrease.
    // On the scope, as the wheel's own accessible role is reset by the control when a reader starts.
    Accessible.role: Accessible.SpinBox
    Accessible.name: (view.label.length > 0 ? view.label + ", " : "")
                     + (wheel.currentItem ? view.model.options[wheel.currentIndex] : "")
    Accessible.onIncreaseAction: wheel.step(1)
    Accessible.onDecreaseAction: wheel.step(-1)

    // After the layout that showing or resizing brings.
    Timer {
        id: restLater

        interval: 0
        onTriggered: wheel.rest()
    }
    // A selection or options set from outside (a reset, another field) move the wheel there at once.
    Connections {
        target: view.model

        function onSelectedOptionChanged() {
            wheel.rest()
        }
        function onOptionsChanged() {
            restLater.restart()
        }
    }

    Tumbler {
        id: wheel

        objectName: view.wheelName
        height: view.lineHeight > 0 ? view.lineHeight * visibleItemCount : view.height
        width: parent.width
        model: view.model.options
        visibleItemCount: 5
        wrap: view.wrap
        // It opens resting on the selection, not scrolling there from the first line.
        Component.onCompleted: {
            if (view.wrap)
                contentItem = ring.createObject(wheel) as Item
            currentIndex = Math.max(0, view.model.selectedRow)
            positionViewAtIndex(currentIndex, Tumbler.Center)
        }
        // A wheel made while hidden (an input control's, before it slides up) drifts off its line when it
        // is first laid out; shown or resized, it rests on the selection again.
        onHeightChanged: restLater.restart()
        onVisibleChanged: restLater.restart()
        function rest() {
            if (wheel.moving || wheel.count !== view.model.options.length)
                return
            wheel.currentIndex = Math.max(0, view.model.selectedRow)
            wheel.positionViewAtIndex(wheel.currentIndex, Tumbler.Center)
        }
        // Only a turn by the user chooses; showing the wheel does not.
        onMovingChanged: if (!moving) view.model.turnWheelTo(currentIndex)
        // The keyboard turns it a line at a time; it starts with the focus, so the arrows work at once.
        focus: true
        activeFocusOnTab: true
        Accessible.ignored: true
        Keys.onUpPressed: wheel.step(-1)
        Keys.onDownPressed: wheel.step(1)

        property int notches: 0

        // A line on or back; a wheel that goes round steps across its seam, one that does not stops at its ends.
        function step(by: int) {
            if (count === 0)
                return
            const next = view.wrap ? ((currentIndex + by) % count + count) % count
                                   : Math.max(0, Math.min(count - 1, currentIndex + by))
            if (next === currentIndex)
                return
            currentIndex = next
            // At once: the wheel's own animation trails far behind a held key.
            positionViewAtIndex(next, Tumbler.Center)
            view.model.turnWheelTo(next)
        }

        // A notch of the mouse wheel turns a line; a touchpad's small steps add up to notches. Over the wheel's
        // own view, which would spin on by a distance of its own (or, going round, not at all); a finger
        // passes through.
        Item {
            anchors.fill: parent
            z: 1

            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: (event) => {
                    wheel.notches += event.angleDelta.y
                    while (Math.abs(wheel.notches) >= 120) {
                        const back = wheel.notches > 0
                        wheel.notches += back ? -120 : 120
                        wheel.step(back ? -1 : 1)
                    }
                }
            }
        }

        // The wheel's list makes every line as it opens: a line made during a turn changes the list's guess
        // of its own length, and the list then starts the turn over under the finger. A wheel that goes round
        // turns on a ring instead, set in its place as the wheel is made.
        contentItem: ListView {
            model: wheel.model
            delegate: wheel.delegate
            snapMode: ListView.SnapToItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: height / 2 - height / wheel.visibleItemCount / 2
            preferredHighlightEnd: height / 2 + height / wheel.visibleItemCount / 2
            cacheBuffer: Math.max(1, count * height / wheel.visibleItemCount)
            clip: true
        }
        // The ring lays one line more than the wheel shows down its path, half a line past either edge, so a
        // line comes in at one edge as another leaves at the other; it follows the finger either way.
        Component {
            id: ring

            PathView {
                id: ringView

                readonly property real lineHeight: ringView.height / wheel.visibleItemCount

                model: wheel.model
                delegate: wheel.delegate
                pathItemCount: wheel.visibleItemCount + 1
                preferredHighlightBegin: 0.5
                preferredHighlightEnd: 0.5
                highlightRangeMode: PathView.StrictlyEnforceRange
                snapMode: PathView.SnapToItem
                dragMargin: ringView.width / 2
                clip: true
                path: Path {
                    startX: ringView.width / 2
                    startY: -ringView.lineHeight / 2
                    PathLine {
                        x: ringView.width / 2
                        y: ringView.height + ringView.lineHeight / 2
                    }
                }
            }
        }

        delegate: Text {
            required property string modelData
            required property int index

            // Each line spans the wheel, so a short list too reads down its middle.
            width: wheel.availableWidth
            text: modelData
            font: index === wheel.currentIndex ? view.chosenLineFont : view.lineFont
            color: Theme.sysColorOnSurface
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2 + 0.5)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 24
            height: parent.height / wheel.visibleItemCount
            radius: 8
            color: Qt.rgba(0, 0, 0, 0.05)
            visible: view.showsBand
            z: -1
        }
    }
}
