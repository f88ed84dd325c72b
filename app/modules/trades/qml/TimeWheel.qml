pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic

// A wheel of times that always shows the chosen one in its middle: it moves there at once when the
// choice, its list or its visibility changes (opening the wheel, switching bounds), never waiting for
// an animation, and reports the user's turns through chosen(). Left alone while the user turns it.
Basic.Tumbler {
    id: wheel

    // The row the model has chosen; -1 when the wheel's own row is the choice.
    property int chosenIndex: -1

    signal chosen(int index)

    function showChosen() {
        const index = wheel.chosenIndex >= 0 ? wheel.chosenIndex : wheel.currentIndex
        if (index < 0 || index >= wheel.count || wheel.moving)
            return
        if (wheel.currentIndex !== index)
            wheel.currentIndex = index
        wheel.positionViewAtIndex(index, Basic.Tumbler.Center)
    }

    visibleItemCount: 5
    wrap: false
    onCurrentIndexChanged: {
        if (wheel.currentIndex >= 0 && wheel.currentIndex !== wheel.chosenIndex)
            wheel.chosen(wheel.currentIndex)
        wheel.showChosen()
    }
    onChosenIndexChanged: wheel.showChosen()
    onCountChanged: wheel.showChosen()
    onModelChanged: wheel.showChosen()
    onVisibleChanged: if (wheel.visible) wheel.showChosen()
    onMovingChanged: if (!wheel.moving) wheel.showChosen()
    Component.onCompleted: wheel.showChosen()
}
