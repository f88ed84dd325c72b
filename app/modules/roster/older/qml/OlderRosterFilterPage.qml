pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderRoster

// The filter: one day part ("All Day Parts" for every one) and the schedules shown, at least one.
Rectangle {
    id: root

    required property OlderRosterFilterController controller
    property bool isPad: false
    // The store's day parts and its schedules; the "All Day Parts" row is not counted.
    readonly property int choices: Math.max(0, controller.filterDayParts.length - 1) + controller.filterRoles.length

    objectName: "olderRosterFilterPage"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Filter")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "olderRosterFilterCancelButton"
        trailingName: "olderRosterFilterDoneButton"
        onLeadingTapped: root.controller.closeFilter()
        onTrailingTapped: root.controller.applyFilter()
    }

    Flickable {
        objectName: "olderRosterFilterList"
        // It scrolls only when its rows do not all fit: nine at most on a tablet's pop-over, and on a phone as
        // many whole rows as the screen holds below the bar and the headers.
        interactive: root.isPad ? root.choices >= 10 : root.choices > Math.floor((root.height - 156) / 44)
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height
        clip: true

        Column {
            id: content

            width: root.width

            Text {
                x: 16
                height: 56
                verticalAlignment: Text.AlignBottom
                bottomPadding: 8
                text: qsTranslate("Localizable", "Day Part")
                font: Theme.font(Theme.body3, "semibold")
                color: "#4D4D4D"
            }
            Repeater {
                model: root.controller.filterDayParts

                delegate: Rectangle {
                    id: part

                    required property int index
                    required property string modelData

                    objectName: "olderRosterFilterDayPart " + part.modelData
                    width: content.width
                    height: 44
                    color: pick.down ? Theme.selectedRowColor : "white"

                    // One day part of several: a tap, Space or Return, and a screen reader's press choose it.
                    KVRadioRow {
                        id: pick

                        anchors.fill: parent
                        z: -1
                        pressedColor: "transparent"
                        chosen: part.index === root.controller.filterDayPartIndex
                        text: part.modelData
                        onClicked: root.controller.chooseFilterDayPart(part.index)
                    }
                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: part.modelData
                        font: Theme.font(Theme.body2, "regular")
                        color: Theme.sysColorOnSurface
                    }
                    ThemeIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        visible: part.index === root.controller.filterDayPartIndex
                        size: 18
                        source: Theme.tinted(Theme.symbol("checkmark"), Theme.brandColor)
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
            Text {
                x: 16
                height: 56
                verticalAlignment: Text.AlignBottom
                bottomPadding: 8
                text: qsTranslate("Localizable", "Schedules")
                font: Theme.font(Theme.body3, "semibold")
                color: "#4D4D4D"
            }
            Repeater {
                model: root.controller.filterRoles

                delegate: Rectangle {
                    id: role

                    required property int index
                    required property string modelData

                    width: content.width
                    height: 44
                    color: "white"

                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: role.modelData
                        font: Theme.font(Theme.body2, "regular")
                        color: Theme.sysColorOnSurface
                    }
                    KVSwitch {
                        objectName: "olderRosterFilterRole " + role.modelData
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        checked: role.index < root.controller.filterRolesOn.length && root.controller.filterRolesOn[role.index]
                        Accessible.name: role.modelData
                        onToggled: root.controller.setFilterRole(role.index, checked)
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }
    }
}
