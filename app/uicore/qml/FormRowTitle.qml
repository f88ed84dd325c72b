pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A form row's title, with "(Required)" in red after it when the row must be filled.
Text {
    id: root

    property string title
    property bool mandatory: false

    textFormat: Text.StyledText
    // The title is the app's own text; only the mark is styled.
    text: root.mandatory ? root.title.replace(/&/g, "&amp;").replace(/</g, "&lt;") + " <font color=\"" + Theme.redTextColor
        + "\">" + qsTranslate("Localizable", "(Required)") + "</font>" : root.title.replace(/&/g, "&amp;").replace(/</g, "&lt;")
    font: Theme.font(Theme.body2, "regular")
    color: Theme.darkTextColor
    elide: Text.ElideRight
}
