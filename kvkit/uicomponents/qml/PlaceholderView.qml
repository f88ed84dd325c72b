pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One grey line of text in place of missing content.
Text {
    id: root

    // A localisation key.
    required property string key

    objectName: "placeholderView"
    text: qsTranslate("Localizable", key)
    color: Theme.lightTextColor
    font: Theme.font(Theme.body1, "semibold")
}
