pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvaro.UIComponents
import Kelvaro.UICore

// The bar over the keyboard or picker of a task-list field: previous and next at the leading edge, "Clear"
// and Done at the trailing edge, white on the brand colour with a hairline under it. It only tells its
// accessory which button was pressed; the screen that owns the fields moves between them.
Rectangle {
    id: root

    required property KVTaskListControlAccessoryView accessory

    objectName: "taskListAccessoryBar"
    implicitWidth: 320
    implicitHeight: root.accessory.height
    color: Theme.brandColor

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: separator.top
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        Repeater {
            model: root.accessory.items

            // A space, or one of the four buttons.
            delegate: Item {
                id: slot

                required property int modelData
                readonly property bool isPrevious: slot.modelData === KVTaskListControlAccessoryView.PreviousButton
                readonly property bool isNext: slot.modelData === KVTaskListControlAccessoryView.NextButton
                readonly property bool isClear: slot.modelData === KVTaskListControlAccessoryView.ClearButton
                readonly property bool isDone: slot.modelData === KVTaskListControlAccessoryView.DoneButton
                readonly property bool isButton: slot.isPrevious || slot.isNext || slot.isClear || slot.isDone

                Layout.fillHeight: true
                Layout.fillWidth: slot.modelData === KVTaskListControlAccessoryView.FlexibleSpace
                Layout.preferredWidth: slot.modelData === KVTaskListControlAccessoryView.FixedSpace ? 14
                    : slot.isButton ? button.implicitWidth : 0

                BarButton {
                    id: button

                    objectName: slot.isPrevious ? "accessoryPreviousButton" : slot.isNext ? "accessoryNextButton"
                        : slot.isClear ? "accessoryClearButton" : slot.isDone ? "accessoryDoneButton" : ""
                    anchors.fill: parent
                    visible: slot.isButton
                    implicitWidth: slot.isPrevious || slot.isNext ? 44 : Math.ceil(implicitContentWidth) + 32
                    // The arrows draw no word: a screen reader says what they do.
                    text: slot.isPrevious ? "‹" : slot.isNext ? "›"
                        : slot.isClear ? qsTranslate("Localizable", "Clear") : qsTranslate("Localizable", "Done")
                    font: slot.isPrevious || slot.isNext ? Theme.font(Theme.head3, "bold")
                        : Theme.font(Theme.body1, slot.isDone ? "semibold" : "regular")
                    Accessible.name: slot.isPrevious ? qsTranslate("Localizable", "Previous")
                        : slot.isNext ? qsTranslate("Localizable", "Next") : button.text
                    enabled: slot.isButton && (slot.isPrevious ? root.accessory.prevButtonEnabled
                        : slot.isNext ? root.accessory.nextButtonEnabled : true)
                    onClicked: root.accessory.buttonPressed(slot.isPrevious ? KVTaskListControlAccessoryView.Previous
                        : slot.isNext ? KVTaskListControlAccessoryView.Next
                        : slot.isClear ? KVTaskListControlAccessoryView.Clear : KVTaskListControlAccessoryView.Done)
                }
            }
        }
    }
    Rectangle {
        id: separator

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: Theme.darkGrayBackgroundColor
    }
}
