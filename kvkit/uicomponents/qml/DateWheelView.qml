pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A DateWheelModel's wheels side by side (hour and minute, month, day and year, and so on), the kit's wheel
// picker for dates and times. Each opens resting on the value; a turn by the user writes it: a finger, the
// mouse wheel over it, the arrow keys (up and down turn the wheel with the focus, left and right move the
// focus to the next wheel) or a screen reader's increase and decrease. A turn past a bound springs back; a
// wheel set to go round steps across its seam instead.
FocusScope {
    id: view

    required property DateWheelModel model
    property font lineFont: Theme.font(Theme.head4, "regular")
    property font chosenLineFont: Theme.font(Theme.head4, "semibold")
    // The wheels' object names from the left, for a screen that keeps its own; "dateWheel_0" and on otherwise.
    property list<string> wheelNames
    // Room between the wheels, for a separator a screen sets there (the colon of a time).
    property real spacing: 0
    // The wheels from the left that go round, the first line following the last (a day's 24 hours); the others
    // stop at their ends. Only for a wheel of more lines than it shows, or a line would show twice.
    property list<bool> wheelWraps
    readonly property int wheelCount: view.model.wheels.length
    // A day with its time gives the day twice a time wheel's width.
    readonly property bool wideFirst: view.model.mode === DateWheelModel.DateAndTime
    readonly property real shareWidth: (view.width - view.spacing * Math.max(0, view.wheelCount - 1))
                                       / Math.max(1, view.wheelCount + (view.wideFirst ? 1 : 0))

    objectName: "dateWheelView"
    implicitWidth: 320
    implicitHeight: 216

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 24
        height: parent.height / 5
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.05)
    }

    Row {
        anchors.fill: parent
        spacing: view.spacing

        Repeater {
            id: wheels

            model: view.wheelCount

            // What a screen reader meets of a wheel: its name and value, turned by increase and decrease. A
            // scope around the wheel, whose own accessible role the controls reset as a reader starts.
            delegate: FocusScope {
                id: slot

                required property int index

                objectName: "dateWheelSlot_" + slot.index
                width: view.shareWidth * (view.wideFirst && slot.index === 0 ? 2 : 1)
                height: view.height
                focus: slot.index === 0
                activeFocusOnTab: true
                Accessible.role: Accessible.SpinBox
                Accessible.name: (wheel.entry ? wheel.entry.name : "") + ", "
                                 + (wheel.currentItem ? wheel.model[wheel.currentIndex] : "")
                Accessible.onIncreaseAction: wheel.step(1)
                Accessible.onDecreaseAction: wheel.step(-1)

                Tumbler {
                    id: wheel

                    readonly property int index: slot.index
                    readonly property var entry: view.model.wheels[wheel.index]
                    readonly property bool wraps: wheel.index < view.wheelWraps.length && view.wheelWraps[wheel.index]
                    property int notches: 0

                    objectName: wheel.index < view.wheelNames.length ? view.wheelNames[wheel.index]
                                                                     : "dateWheel_" + wheel.index
                    anchors.fill: parent
                    visibleItemCount: 5
                    wrap: wheel.wraps
                    focus: true
                    Accessible.ignored: true

                    // After the layout that showing, resizing or a new value brings.
                    Timer {
                        id: restLater

                        interval: 0
                        onTriggered: wheel.rest()
                    }
                    Component.onCompleted: {
                        if (wheel.wraps)
                            wheel.contentItem = ring.createObject(wheel) as Item
                        wheel.rest()
                    }
                    // A new value shows at once, not on its way there, and again once laid out.
                    onEntryChanged: {
                        wheel.rest()
                        restLater.restart()
                    }
                    onHeightChanged: restLater.restart()
                    onVisibleChanged: restLater.restart()

                    function rest() {
                        if (wheel.moving || !wheel.entry)
                            return
                        if (JSON.stringify(wheel.model) !== JSON.stringify(wheel.entry.options))
                            wheel.model = wheel.entry.options
                        wheel.currentIndex = Math.max(0, wheel.entry.selectedRow)
                        wheel.positionViewAtIndex(wheel.currentIndex, Tumbler.Center)
                    }
                    // Only a turn by the user chooses; showing the wheel does not.
                    onMovingChanged: if (!moving) view.model.turnWheelTo(wheel.index, wheel.currentIndex)

                    function step(by: int) {
                        if (wheel.count === 0)
                            return
                        const next = wheel.wraps ? ((wheel.currentIndex + by) % wheel.count + wheel.count) % wheel.count
                                                 : Math.max(0, Math.min(wheel.count - 1, wheel.currentIndex + by))
                        if (next === wheel.currentIndex)
                            return
                        wheel.currentIndex = next
                        // At once: the wheel's own animation trails far behind a held key.
                        wheel.positionViewAtIndex(next, Tumbler.Center)
                        view.model.turnWheelTo(wheel.index, next)
                    }
                    function focusWheel(at: int) {
                        const other = wheels.itemAt(at) as Item
                        if (other)
                            other.forceActiveFocus(Qt.TabFocusReason)
                    }

                    Keys.onUpPressed: wheel.step(-1)
                    Keys.onDownPressed: wheel.step(1)
                    Keys.onLeftPressed: wheel.focusWheel(wheel.index - 1)
                    Keys.onRightPressed: wheel.focusWheel(wheel.index + 1)

                    // A notch of the mouse wheel turns a line; a touchpad's small steps add up to notches. Over the
                    // wheel's own view, which would spin on by a distance of its own; a finger passes through.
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

                    // The wheel's list makes every line as it opens: a line made during a turn changes the
                    // list's guess of its own length, and the list then starts the turn over under the finger.
                    // A wheel that goes round turns on a ring instead, set in its place as the wheel is made.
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
                    // The ring lays one line more than the wheel shows down its path, half a line past either
                    // edge, so a line comes in at one edge as another leaves at the other.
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
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
