pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// One day of the auto pick-up calendar: the day number (today ringed), the month's short name on its
// first, grey outside the days rules may be made for, then its markers from the top: shifts, rules and
// the blank marker of a day whose create menu is open. A rule's tap opens it; a long press elsewhere
// asks for the create menu; a keyboard and a screen reader press the day for it.
Rectangle {
    id: root

    required property autoPickupCalendarDay day
    required property int month
    required property string monthTitle
    required property AutoPickupViewModel viewModel

    objectName: "autoPickupDay_" + root.month + "_" + root.day.item
    color: root.day.actionable ? "white" : Qt.rgba(0.9, 0.9, 0.9, 1)
    clip: true

    // Under the day's lines: a tap does nothing, a long press or a key or screen reader's press asks for the
    // create menu. Its markers are controls of their own above it.
    PlainButton {
        id: dayButton

        objectName: "autoPickupDayButton_" + root.month + "_" + root.day.item
        anchors.fill: parent
        visible: root.day.active
        text: root.day.dayText + " " + root.monthTitle
        onPressAndHold: root.viewModel.longPress(root.month, root.day.item)
        Keys.onReturnPressed: root.viewModel.longPress(root.month, root.day.item)
        Keys.onEnterPressed: root.viewModel.longPress(root.month, root.day.item)
        Keys.onSpacePressed: root.viewModel.longPress(root.month, root.day.item)

        function accessiblePressAction() {
            if (dayButton.TapGuard.reachable())
                root.viewModel.longPress(root.month, root.day.item)
        }
    }

    Rectangle {
        id: dayBadge

        x: 3
        y: 3
        width: 22
        height: 22
        radius: 11
        visible: root.day.active
        color: root.day.today ? Qt.rgba(0.93, 0.68, 0.07, 1) : "transparent"

        Text {
            anchors.centerIn: parent
            text: root.day.dayText
            font: Theme.font(Theme.body3, "semibold")
            color: root.day.today ? "white" : Theme.darkTextColor
        }
    }
    Text {
        anchors.left: dayBadge.right
        anchors.leftMargin: 2
        anchors.verticalCenter: dayBadge.verticalCenter
        visible: root.day.active
        text: root.day.monthText
        font: Theme.font(Theme.body4, "semibold")
        color: Theme.lightTextColor
    }

    Column {
        y: 28
        width: parent.width
        spacing: 3
        visible: root.day.active

        Repeater {
            model: root.day.shiftTitles

            delegate: PlainButton {
                id: shiftMarker

                required property string modelData
                required property int index

                objectName: "autoPickupShift_" + root.month + "_" + root.day.item + "_" + shiftMarker.index
                width: root.width
                height: 19
                text: shiftMarker.modelData
                onClicked: root.viewModel.tapShift(root.month, root.day.item, shiftMarker.index)
                onPressAndHold: root.viewModel.tapShift(root.month, root.day.item, shiftMarker.index)

                readonly property bool selected: root.day.selectedShift === shiftMarker.index

                Accessible.selected: shiftMarker.selected

                background: Rectangle {
                    objectName: "autoPickupShiftLook_" + root.month + "_" + root.day.item + "_" + shiftMarker.index
                    // Selected while its details are open.
                    color: shiftMarker.selected ? Theme.brandColor : Qt.rgba(0.13, 0.13, 0.13, 1)
                    border.width: shiftMarker.visualFocus ? 2 : 0
                    border.color: Theme.brandColor
                }

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 2
                    verticalAlignment: Text.AlignVCenter
                    text: shiftMarker.modelData
                    font: Theme.font(Theme.body4, "regular")
                    color: "white"
                    elide: Text.ElideRight
                }
            }
        }
        Repeater {
            model: root.day.ruleTitles

            delegate: PlainButton {
                id: ruleMarker

                required property string modelData
                required property int index

                objectName: "autoPickupRule_" + root.month + "_" + root.day.item + "_" + ruleMarker.index
                width: root.width
                height: 27
                text: ruleMarker.modelData + ", " + root.day.ruleTexts[ruleMarker.index]
                onClicked: root.viewModel.tapRule(root.month, root.day.item, ruleMarker.index)
                onPressAndHold: root.viewModel.tapRule(root.month, root.day.item, ruleMarker.index)

                readonly property bool selected: root.day.selectedRule === ruleMarker.index
                readonly property bool pickup: root.day.rulePickups[ruleMarker.index] ?? true

                Accessible.selected: ruleMarker.selected

                background: Rectangle {
                    objectName: "autoPickupRuleLook_" + root.month + "_" + root.day.item + "_" + ruleMarker.index
                    // Selected while its details are open.
                    color: ruleMarker.selected ? Theme.selectedRowColor : ruleMarker.pickup ? "#E3F4E8" : "#FFF3DC"
                    border.width: ruleMarker.visualFocus || ruleMarker.selected ? 2 : 0
                    border.color: Theme.brandColor
                }

                Image {
                    id: ruleIcon

                    objectName: "autoPickupRuleIcon_" + root.month + "_" + root.day.item + "_" + ruleMarker.index
                    x: 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    sourceSize.width: 28
                    sourceSize.height: 28
                    source: ruleMarker.pickup
                        ? "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-pickup-gray.svg"
                        : "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/ios7-icon-auto-release-gray.svg"
                }
                Column {
                    x: ruleIcon.x + ruleIcon.width + 2
                    width: parent.width - x - 2
                    Text {
                        width: parent.width
                        text: ruleMarker.modelData
                        font: Theme.font(Theme.body4, "semibold")
                        color: Theme.darkTextColor
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: root.day.ruleTexts[ruleMarker.index]
                        font: Theme.font(Theme.body4, "regular")
                        color: Theme.lightTextColor
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Rectangle {
            objectName: "autoPickupBlank_" + root.month + "_" + root.day.item
            width: parent.width
            height: 27
            color: root.day.highlighted ? Theme.selectedRowColor : "transparent"
        }
    }
}
