pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A wheel of times on the kit's wheel that always shows the chosen one in its middle: it moves there at once
// when the choice, its list or its visibility changes (opening the wheel, switching bounds), and reports
// the user's turns (a finger, the arrow keys) through chosen(). Left alone while the user turns it.
FocusScope {
    id: root

    property var model: []
    // The row the model has chosen; -1 when the wheel's own row is the choice.
    property int chosenIndex: -1
    // The wheel's own row; a screen that sets it turns the wheel there.
    property int currentIndex: -1
    readonly property bool moving: wheelView.moving

    signal chosen(int index)

    function showChosen() {
        const count = options.options.length
        let index = root.chosenIndex >= 0 ? root.chosenIndex : root.currentIndex
        if (root.chosenIndex < 0 && count > 0)
            index = Math.max(0, Math.min(count - 1, index))
        if (index < 0 || index >= count)
            return
        if (root.currentIndex !== index)
            root.currentIndex = index
        options.selectedOption = options.options[index]
    }

    implicitWidth: 320
    implicitHeight: 180
    onCurrentIndexChanged: {
        if (root.currentIndex >= 0 && root.currentIndex !== root.chosenIndex)
            root.chosen(root.currentIndex)
        root.showChosen()
    }
    onChosenIndexChanged: root.showChosen()
    onVisibleChanged: if (root.visible) root.showChosen()
    Component.onCompleted: root.showChosen()

    PickerSheetModel {
        id: options

        options: root.model
        onOptionsChanged: root.showChosen()
        // The wheel writes the selection only where a turn of the user's comes to rest.
        onSelectedOptionChanged: {
            if (options.selectedRow >= 0)
                root.currentIndex = options.selectedRow
        }
    }

    PickerWheelView {
        id: wheelView

        anchors.fill: parent
        model: options
        wheelName: root.objectName + "Turn"
        lineFont: Theme.font(Theme.body1, "regular")
        chosenLineFont: Theme.font(Theme.body1, "semibold")
    }
}
