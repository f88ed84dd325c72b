pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The warning that the trade breaks the rule on time between shifts.
Row {
    id: root

    // What breaks the rule; a swap's unless the screen says otherwise.
    property string message: qsTranslate("Localizable",
                                         "This swap breaks rules for time-between shifts and may result in penalty pay if approved.")

    objectName: "rulesViolationWarning"
    spacing: 5

    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        sourceSize.width: 60
        sourceSize.height: 60
        source: "icons/overdue-icon.svg"
    }
    Column {
        width: root.width - 35

        Text {
            text: qsTranslate("Localizable", "WARNING")
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "bold")
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.message
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "medium")
        }
    }
}
