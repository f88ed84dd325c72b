pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.ShiftEditor

// The warnings of a save, one page at a time with its own Cancel and Done: an information page, or the
// reason for the change (a kind or one of the store's codes, and a comment).
Rectangle {
    id: root

    required property WarningsWizard wizard

    objectName: "shiftWarningsWizard"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.wizard ? root.wizard.title : ""
        leadingName: "wizardCancelButton"
        trailingName: "wizardDoneButton"
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingEnabled: root.wizard ? root.wizard.doneEnabled : false
        onLeadingTapped: root.wizard.cancel()
        onTrailingTapped: root.wizard.done()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.implicitHeight + 20

        Column {
            id: content

            width: parent.width
            topPadding: 10
            spacing: 0

            component Header: Text {
                x: 15
                width: content.width - 30
                topPadding: 14
                bottomPadding: 6
                font: Theme.font(Theme.body3, "semibold")
                color: Theme.sysColorOnSurfaceVariant
            }

            // One answer of several: read as a radio button, chosen as the wizard says.
            component Choice: KVRadioRow {
                id: choice

                property string label

                width: content.width
                height: 44
                color: "white"
                text: choice.label

                Text {
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.label
                    font: Theme.font(Theme.body2, "light")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    visible: choice.chosen
                    text: "\u2713"
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.brandColor
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 15
                    width: parent.width - 15
                }
            }

            // An information page.
            Header {
                visible: root.wizard && !root.wizard.asksReason
                text: root.wizard ? root.wizard.header : ""
            }
            Rectangle {
                objectName: "wizardMessage"
                visible: root.wizard && !root.wizard.asksReason
                width: content.width
                height: message.implicitHeight + 20
                color: "white"

                Text {
                    id: message

                    objectName: "wizardMessageText"
                    x: 15
                    y: 10
                    width: parent.width - 30
                    textFormat: Text.PlainText
                    text: root.wizard ? root.wizard.message : ""
                    wrapMode: Text.Wrap
                    // The warning's own light 13 points, between the theme's sizes.
                    font.family: Theme.font(Theme.body3, "light").family
                    font.weight: Theme.font(Theme.body3, "light").weight
                    font.pixelSize: 13
                    color: Theme.darkTextColor
                }
            }

            // A reason page: the cost warning first, then the kind or the codes, then the comment.
            Rectangle {
                objectName: "wizardCostWarning"
                visible: root.wizard && root.wizard.costWarning !== ""
                width: content.width
                height: visible ? cost.implicitHeight + 20 : 0
                color: Theme.yellowBackgroundColor

                Text {
                    id: cost

                    x: 15
                    y: 10
                    width: parent.width - 30
                    text: root.wizard ? root.wizard.costWarning : ""
                    wrapMode: Text.Wrap
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.darkTextColor
                }
            }
            Header {
                visible: root.wizard && root.wizard.asksReason && !root.wizard.usesCodes
                text: qsTranslate("Localizable", "Provide a Reason For Change")
            }
            Choice {
                objectName: "wizardVoluntary"
                visible: root.wizard && root.wizard.asksReason && !root.wizard.usesCodes
                label: qsTranslate("Localizable", "Voluntary")
                chosen: root.wizard ? !root.wizard.involuntary : false
                onClicked: root.wizard.chooseKind(false)
            }
            Choice {
                objectName: "wizardInvoluntary"
                visible: root.wizard && root.wizard.asksReason && !root.wizard.usesCodes
                label: qsTranslate("Localizable", "Involuntary")
                chosen: root.wizard ? root.wizard.involuntary : false
                onClicked: root.wizard.chooseKind(true)
            }
            Header {
                visible: root.wizard && root.wizard.usesCodes && root.wizard.voluntaryCodes.length > 0
                text: qsTranslate("Localizable", "Voluntary Reason (Unpaid)")
            }
            Repeater {
                model: root.wizard && root.wizard.usesCodes ? root.wizard.voluntaryCodes : []

                Choice {
                    required property string modelData
                    required property int index

                    objectName: "wizardCode " + modelData
                    label: modelData
                    chosen: root.wizard.selectedCode === index && !root.wizard.selectedCodeInvoluntary
                    onClicked: root.wizard.chooseCode(false, index)
                }
            }
            Header {
                visible: root.wizard && root.wizard.usesCodes && root.wizard.involuntaryCodes.length > 0
                text: qsTranslate("Localizable", "Involuntary Reason (paid)")
            }
            Repeater {
                model: root.wizard && root.wizard.usesCodes ? root.wizard.involuntaryCodes : []

                Choice {
                    required property string modelData
                    required property int index

                    objectName: "wizardCode " + modelData
                    label: modelData
                    chosen: root.wizard.selectedCode === index && root.wizard.selectedCodeInvoluntary
                    onClicked: root.wizard.chooseCode(true, index)
                }
            }
            Header {
                visible: root.wizard && root.wizard.asksReason
                text: qsTranslate("Localizable", "Comments")
            }
            Rectangle {
                visible: root.wizard && root.wizard.asksReason
                width: content.width
                height: visible ? Math.max(100, comment.implicitHeight) : 0
                color: "white"

                TextArea {
                    id: comment

                    objectName: "wizardComment"
                    Accessible.name: qsTranslate("Localizable", "Comments")
                    anchors.fill: parent
                    wrapMode: TextEdit.Wrap
                    font: Theme.font(Theme.body2, "light")
                    background: null
                    onTextChanged: {
                        if (!root.wizard)
                            return
                        // A comment past the limit is refused whole.
                        if (!root.wizard.setComment(text))
                            text = root.wizard.comment
                    }
                }
            }
            Text {
                objectName: "wizardCommentError"
                visible: text.length > 0
                x: 15
                topPadding: 4
                text: root.wizard ? root.wizard.commentError : ""
                font: Theme.font(Theme.body3, "light")
                color: "#CC0000"
            }
        }
    }
}
