pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kelvaro.UIComponents
import Kelvaro.Widget

// One timeline entry in its family's layout. Every text comes ready from the controller.
Rectangle {
    id: root

    required property ShiftGlanceWidgetController controller

    readonly property int layout: root.controller.layout
    readonly property bool accessory: root.layout === ShiftGlanceWidgetController.AccessoryShift
        || root.layout === ShiftGlanceWidgetController.AccessoryNotScheduled
        || root.layout === ShiftGlanceWidgetController.AccessoryLoggedOut
    readonly property bool large: root.controller.family === ShiftGlanceWidgetController.Large

    radius: root.accessory ? 12 : 20
    color: root.accessory ? Qt.rgba(0.47, 0.47, 0.5, 0.16)
        : root.layout === ShiftGlanceWidgetController.LoggedOut ? Theme.sysColorPrimary
        : Theme.sysColorSurfaceContainerLowest
    clip: true

    // The whole widget opens the app's schedule, in every layout: one button, so Tab, Return, Space and a
    // screen reader's press reach it as a tap does. (The widget carries the kit's types, not its controls.)
    T.AbstractButton {
        id: tapTarget

        objectName: "widgetTapTarget"
        anchors.fill: parent
        text: qsTranslate("ShiftGlanceWidget", "Open the schedule")
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: tapTarget.text
        Accessible.description: qsTranslate("ShiftGlanceWidget", "Quickly see your next few shifts")
        Keys.onReturnPressed: tapTarget.clicked()
        Keys.onEnterPressed: tapTarget.clicked()
        onClicked: root.controller.open()

        // This Qt emits no clicked() for a screen reader's press; its bridge calls this by name.
        function accessiblePressAction() {
            tapTarget.clicked()
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    component HeaderLine: RowLayout {
        spacing: 8
        Text {
            text: qsTranslate("ShiftGlanceWidget", "Upcoming")
            font: Theme.font(Theme.body4, "medium", 0.5)
            color: Theme.sysColorOnSurfaceVariantLow
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "widgetUpcomingText"
            text: root.controller.upcomingText
            font: Theme.font(Theme.body4, "medium", 0.5)
            color: Theme.sysColorOnSurfaceVariantLow
        }
    }

    component StoreLine: Text {
        objectName: "widgetStoreName"
        text: root.controller.storeName
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font: Theme.font(Theme.body4, "medium", 0.5)
        color: Theme.sysColorOnSurfaceVariant
    }

    // Small: the first shift.
    ColumnLayout {
        visible: root.layout === ShiftGlanceWidgetController.Small
        anchors.fill: parent
        anchors.margins: 14
        anchors.topMargin: 16
        anchors.bottomMargin: 14
        spacing: 8

        HeaderLine {
            Layout.fillWidth: true
        }
        Item {
            Layout.fillHeight: true
        }
        Repeater {
            model: root.layout === ShiftGlanceWidgetController.Small ? root.controller.rows : null
            delegate: ColumnLayout {
                id: smallRow
                required property string formattedDate
                required property string displayTime
                required property string jobInfo
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: smallRow.formattedDate
                    font: Theme.font(Theme.body3, "medium", 0.4)
                    color: Theme.sysColorOnSurface
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    WidgetShiftBar {
                        Layout.preferredHeight: 32
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: smallRow.displayTime
                            font: Theme.font(Theme.body4, "medium", 0.5)
                            color: Theme.sysColorOnSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: smallRow.jobInfo
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font: Theme.font(Theme.body3, "medium", 0.4)
                            color: Theme.sysColorOnSurface
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
        StoreLine {
            Layout.fillWidth: true
        }
    }

    // Medium and large: the first 2 or 5 shifts, each over a divider.
    ColumnLayout {
        visible: root.layout === ShiftGlanceWidgetController.List
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 14
        anchors.bottomMargin: 12
        spacing: 0

        HeaderLine {
            Layout.fillWidth: true
        }
        Item {
            Layout.preferredHeight: 8
        }
        Repeater {
            model: root.layout === ShiftGlanceWidgetController.List ? root.controller.rows : null
            delegate: ColumnLayout {
                id: listRow
                required property string dayInWeek
                required property string dayInMonth
                required property string displayTime
                required property string jobInfo
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ColumnLayout {
                        Layout.preferredWidth: 28
                        spacing: 0
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: listRow.dayInWeek
                            font: Theme.font(Theme.body3, "medium", 0.4)
                            color: Theme.sysColorOnSurface
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: listRow.dayInMonth
                            font: Theme.font(Theme.body2, "medium", 0.5)
                            color: Theme.sysColorOnSurface
                        }
                    }
                    WidgetShiftBar {
                        Layout.preferredHeight: 36
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            text: listRow.displayTime
                            font: Theme.font(Theme.body2, "medium", 0.5)
                            color: Theme.sysColorOnSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: listRow.jobInfo
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font: Theme.font(Theme.body3, "medium", 0.4)
                            color: Theme.sysColorOnSurface
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Theme.outlineVariantLight
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
        StoreLine {
            Layout.fillWidth: true
        }
    }

    // Nothing scheduled.
    ColumnLayout {
        visible: root.layout === ShiftGlanceWidgetController.NotScheduled
        anchors.fill: parent
        anchors.margins: 12
        spacing: 0

        Item {
            Layout.fillHeight: true
        }
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.large ? 50 : 0
            Layout.preferredWidth: root.large ? 120 : 64
            Layout.preferredHeight: root.large ? 120 : 64
            source: Theme.kvSymbol("notScheduled")
            sourceSize.width: 240
            sourceSize.height: 240
            fillMode: Image.PreserveAspectFit
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: root.large ? 50 : 0
            text: qsTranslate("ShiftGlanceWidget", "Not Scheduled")
            font: Theme.font(root.large ? Theme.body2 : Theme.body4, "medium", 0.5)
            color: Theme.sysColorOnSurfaceVariantLow
        }
        Item {
            Layout.fillHeight: true
        }
        StoreLine {
            Layout.fillWidth: true
        }
    }

    // Signed out: the logo on the primary colour; no store name.
    Column {
        visible: root.layout === ShiftGlanceWidgetController.LoggedOut
        anchors.centerIn: parent
        spacing: 4
        // The logo's ink is dark: it sits on a light tile, as the app's icon does.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 81
            height: 80
            radius: 18
            color: Theme.sysColorOnPrimary
            Image {
                anchors.centerIn: parent
                width: 56
                height: 56
                source: Theme.kvSymbol("logo")
                sourceSize.width: 112
                sourceSize.height: 112
                fillMode: Image.PreserveAspectFit
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("ShiftGlanceWidget", "Log in to view shifts")
            font: Theme.font(Theme.body4, "medium")
            color: Theme.sysColorOnPrimary
        }
    }

    // The accessory family: the first shift, or a short message, with the logo in the corner.
    Image {
        visible: root.accessory
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        width: 12
        height: 12
        source: Theme.kvSymbol("logo")
        sourceSize.width: 24
        sourceSize.height: 24
    }
    Repeater {
        model: root.layout === ShiftGlanceWidgetController.AccessoryShift ? root.controller.rows : null
        delegate: ColumnLayout {
            id: accessoryRow
            required property string formattedDate
            required property string displayTime
            required property string jobInfo
            x: 8
            y: 8
            width: root.width - 16
            height: root.height - 16
            spacing: 0
            Text {
                text: accessoryRow.formattedDate
                font.pointSize: 12
                color: Theme.sysColorOnSurface
            }
            Item {
                Layout.fillHeight: true
            }
            Text {
                text: accessoryRow.displayTime
                font.pointSize: 14
                color: Theme.sysColorOnSurface
            }
            Text {
                Layout.fillWidth: true
                text: accessoryRow.jobInfo
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: 11
                color: Theme.sysColorOnSurface
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
    Text {
        visible: root.layout === ShiftGlanceWidgetController.AccessoryNotScheduled
            || root.layout === ShiftGlanceWidgetController.AccessoryLoggedOut
        anchors.centerIn: parent
        text: root.layout === ShiftGlanceWidgetController.AccessoryLoggedOut
            ? qsTranslate("ShiftGlanceWidget", "Log in to view shifts")
            : qsTranslate("ShiftGlanceWidget", "Not Scheduled")
        font.pointSize: 14
        color: Theme.sysColorOnSurface
    }
}
