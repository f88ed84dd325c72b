pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// The punch edits a manager made, one card each with the recorded punch beside the adjusted one and the
// answer buttons; the controller ends the step when none is left.
Rectangle {
    id: root

    required property PunchEditsViewController controller

    objectName: "punchEditsPage"
    color: Qt.rgba(0.965, 0.965, 0.965, 1)
    ViewLifecycle.controller: root.controller

    Rectangle {
        id: titleBar

        width: parent.width
        height: 52
        color: Theme.brandColor

        Text {
            anchors.centerIn: parent
            text: root.controller.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
            font: Theme.font(Theme.body1, "semibold")
            color: "white"
        }
    }
    Text {
        id: message

        objectName: "punchEditsMessage"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        // Only our own texts and a number: nothing from the server is styled.
        text: "<i>" + root.controller.messageBefore + "</i>"
            + (root.controller.messageCount !== "" ? "<b><i>" + root.controller.messageCount + "</i></b>" : "")
            + "<i>" + root.controller.messageAfter + "</i>"
        font: Theme.font(Theme.body2, "regular")
        color: Qt.rgba(0.133, 0.133, 0.133, 1)
        Accessible.role: Accessible.StaticText
        Accessible.name: root.controller.messageBefore + root.controller.messageCount + root.controller.messageAfter
    }
    ListView {
        id: list

        objectName: "punchEditsList"
        anchors.top: message.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 12
        model: root.controller.cards
        remove: Transition {
            NumberAnimation {
                property: "opacity"
                to: 0
                duration: 250
            }
        }
        delegate: Rectangle {
            id: card

            required property int index
            required property string dateText
            required property bool acknowledgeOnly
            required property list<string> titles
            required property list<string> recorded
            required property list<string> adjusted

            objectName: "punchEditCard" + card.index
            x: 16
            width: list.width - 32
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 10
            color: "white"
            border.color: Theme.outlineVariantLight

            ColumnLayout {
                id: cardColumn

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 8

                Text {
                    objectName: "punchEditDate"
                    textFormat: Text.PlainText
                    text: card.dateText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    font: Theme.font(Theme.body1, "semibold")
                    color: Qt.rgba(0.133, 0.133, 0.133, 1)
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 3
                    columnSpacing: 8
                    rowSpacing: 6

                    Text {
                        Layout.fillWidth: true
                        text: ""
                    }
                    Text {
                        Layout.preferredWidth: 100
                        text: qsTranslate("Localizable", "Recorded")
                        font: Theme.font(Theme.body3, "semibold")
                        color: Qt.rgba(0.4, 0.4, 0.4, 1)
                    }
                    Text {
                        Layout.preferredWidth: 100
                        text: qsTranslate("Localizable", "Adjusted")
                        font: Theme.font(Theme.body3, "semibold")
                        color: Qt.rgba(0.4, 0.4, 0.4, 1)
                    }
                    Repeater {
                        model: card.titles.length * 3
                        delegate: Text {
                            required property int index
                            readonly property int line: Math.floor(index / 3)
                            readonly property int column: index % 3

                            Layout.fillWidth: column === 0
                            Layout.preferredWidth: column === 0 ? -1 : 100
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: column === 0 ? card.titles[line]
                                : column === 1 ? card.recorded[line] : card.adjusted[line]
                            font: Theme.font(Theme.body2, column === 2 && line === 5 ? "bold" : "regular")
                            // A line is read once, at its caption, with both its values: the column
                            // headers above them are not heard on their own.
                            Accessible.role: Accessible.StaticText
                            Accessible.name: root.lineText(card.titles[line], card.recorded[line], card.adjusted[line])
                            Accessible.ignored: column !== 0
                            color: column === 0 ? Qt.rgba(0.4, 0.4, 0.4, 1) : Qt.rgba(0.133, 0.133, 0.133, 1)
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    AnswerButton {
                        objectName: "acknowledgeButton"
                        visible: card.acknowledgeOnly
                        label: qsTranslate("Localizable", "Acknowledge")
                        description: card.dateText
                        filled: true
                        onClicked: root.controller.updatePunchEdit(card.index, PunchEditsViewController.Acknowledge)
                    }
                    AnswerButton {
                        objectName: "denyButton"
                        visible: !card.acknowledgeOnly
                        label: qsTranslate("Localizable", "Deny")
                        description: card.dateText
                        filled: false
                        onClicked: root.controller.updatePunchEdit(card.index, PunchEditsViewController.Deny)
                    }
                    AnswerButton {
                        objectName: "approveButton"
                        visible: !card.acknowledgeOnly
                        label: qsTranslate("Localizable", "Approve")
                        description: card.dateText
                        filled: true
                        onClicked: root.controller.updatePunchEdit(card.index, PunchEditsViewController.Approve)
                    }
                }
            }
        }
    }

    // While an answer is on its way: the spinner, and no second answer.
    BusyCover {
        objectName: "punchEditsBusyCover"
        shown: root.controller.busy
        z: 10

        Basic.BusyIndicator {
            objectName: "punchEditsSpinner"
            running: root.controller.busy
            implicitWidth: 50
            implicitHeight: 50
            palette.dark: Theme.brandColor
        }
    }

    // One line of a card as a screen reader says it: its caption with the values it has.
    function lineText(title: string, recorded: string, adjusted: string): string {
        if (recorded === "")
            return qsTranslate("Localizable", "%1: adjusted %2").arg(title).arg(adjusted)
        if (adjusted === "")
            return qsTranslate("Localizable", "%1: recorded %2").arg(title).arg(recorded)
        return qsTranslate("Localizable", "%1: recorded %2, adjusted %3").arg(title).arg(recorded).arg(adjusted)
    }

    component AnswerButton: Rectangle {
        id: answer

        property string label
        // What the answer acts on, read with it.
        property string description
        property bool filled: true
        signal clicked()

        Layout.fillWidth: true
        implicitHeight: 40
        radius: 8
        color: answer.filled ? Theme.brandColor : "white"
        border.width: answer.filled ? 0 : 1
        border.color: Theme.brandColor

        Text {
            anchors.centerIn: parent
            text: answer.label
            font: Theme.font(Theme.body2, "semibold")
            color: answer.filled ? "white" : Theme.brandColor
        }
        PlainButton {
            anchors.fill: parent
            // Under the other children, so a control among them still takes its own taps.
            z: -1
            text: answer.label
            Accessible.description: answer.description
            onClicked: answer.clicked()
        }
    }
}
