pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Settings

// A show/hide row: the title with a "Show" or "Hide" badge, the value under it, and the switch; the switch
// reports only the user's changes.
Item {
    id: root

    required property string title
    required property string value
    property bool checked: false
    property string switchName: "profileSwitch"

    signal toggled(bool checked)

    implicitWidth: 320
    implicitHeight: texts.implicitHeight + 20

    Column {
        id: texts

        x: 16
        y: 10
        width: parent.width - 16 - toggle.width - 32

        Row {
            spacing: 8

            Text {
                objectName: root.switchName + "Title"
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                color: Theme.brandColor
                font: Theme.font(Theme.body3, "regular")
            }
            // The badge hugs its word: a point above and below, four at the sides.
            Rectangle {
                objectName: root.switchName + "Badge"
                anchors.verticalCenter: parent.verticalCenter
                width: badge.implicitWidth + 8
                height: badge.implicitHeight + 2
                color: root.checked ? Theme.brandColor : Theme.redBackgroundColor

                Text {
                    id: badge

                    objectName: root.switchName + "BadgeText"
                    anchors.centerIn: parent
                    text: root.checked ? qsTranslate("Localizable", "Show") : qsTranslate("Localizable", "Hide")
                    color: "white"
                    font: Theme.font(Theme.body3, "regular")
                }
            }
        }
        Text {
            objectName: root.switchName + "Value"
            width: parent.width
            elide: Text.ElideRight
            text: root.value
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "regular")
        }
    }
    SettingsSwitch {
        id: toggle

        objectName: root.switchName
        // The row's own 16 points at the trailing side: the switch has no inset of its own.
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        checked: root.checked
        Accessible.name: root.title
        onToggled: {
            root.toggled(toggle.checked)
            // The model decides again (a refused change springs back).
            toggle.checked = Qt.binding(() => root.checked)
        }
    }
    KVDivider {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 16
        color: Theme.outlineVariantLight
    }
}
