pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Trades

// The release modal of the older schedule: the shift, who may take it (when the store allows a chosen
// coworker), the reason, and for shifts over an hour the entire/partial choice with its bound picker.
Rectangle {
    id: root

    required property ShiftTradesHelper viewModel
    // The reason form: open, and what it shows until "Done".
    property bool choosingReason: false
    property int pickedReason: 0
    property string pickedComment
    // The side of the partial picker being moved: 0 the beginning, 1 the end.
    property int side: 0

    objectName: "shiftReleaseModal"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        // The picker pushed over the modal takes its place, touches included.
        visible: !root.viewModel.coworkerPickerOpen
        width: parent.width
        title: root.choosingReason ? qsTr("Edit Reason") : root.viewModel.dateTitle
        subtitle: root.choosingReason ? "" : root.viewModel.navigationSubtitle
        leadingTitle: root.choosingReason ? qsTr("Cancel") : qsTr("Close")
        leadingName: "closePartialReleaseModalButton"
        trailingTitle: root.choosingReason ? qsTr("Done") : qsTr("Confirm")
        trailingName: "confirmPartialReleaseModalButton"
        trailingEnabled: root.choosingReason ? root.pickedComment.length <= 256 : !root.viewModel.busy
        onLeadingTapped: {
            if (root.choosingReason)
                root.choosingReason = false
            else
                root.viewModel.close()
        }
        onTrailingTapped: {
            if (!root.choosingReason)
                root.viewModel.requestConfirmation()
            else if (root.viewModel.chooseReason(root.pickedReason, root.pickedComment))
                root.choosingReason = false
        }
    }

    Column {
        visible: !root.choosingReason && !root.viewModel.coworkerPickerOpen
        anchors.top: bar.bottom
        width: parent.width

        Rectangle {
            width: parent.width
            height: 40
            color: "#E6E6E6"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("MY SHIFT TO RELEASE")
                color: "#4A5456"
                font: Theme.font(Theme.body3, "regular")
            }
        }
        Row {
            objectName: "releaseModalHeader"
            x: 16
            height: 76
            spacing: 10

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 45
                height: 45
                radius: 2
                color: "black"

                Text {
                    anchors.centerIn: parent
                    width: 43
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.viewModel.dayPartName
                    color: "white"
                    font: Theme.font(Theme.body4, "regular")
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    text: root.viewModel.shiftDuration
                    color: "#4A5456"
                    font: Theme.font(Theme.body1, "bold")
                }
                Text {
                    text: root.viewModel.jobLocation
                    color: "#4A5456"
                    font: Theme.font(Theme.body3, "regular")
                }
            }
        }
        Rectangle {
            objectName: "releaseModalHeaderSeparator"
            width: parent.width
            height: 0.5
            color: "#E6E6E6"
        }
        ModalRow {
            objectName: "releaseToRow"
            visible: root.viewModel.hasReleaseTo
            label: qsTr("Release to")
            value: root.viewModel.releaseToText
            onTapped: root.viewModel.openCoworkerPicker()
        }
        ModalRow {
            objectName: "releaseReasonRow"
            label: qsTr("Reason")
            value: root.viewModel.reasonTitle
            onTapped: {
                root.pickedReason = root.viewModel.reasonType
                root.pickedComment = root.viewModel.reasonComment
                root.choosingReason = true
            }
        }
        Column {
            visible: root.viewModel.hasReleaseType
            x: 16
            width: parent.width - 32
            spacing: 8
            topPadding: 12

            SegmentedControlView {
                objectName: "releaseModalType"
                width: parent.width
                height: 32
                selectedItem: root.viewModel.isPartial ? 1 : 0
                items: [
                    SegmentedControlItem { asociatedId: 0; title: qsTr("Release Entire Shift") },
                    SegmentedControlItem { asociatedId: 1; title: qsTr("Release Partial Shift") }
                ]
                onItemTapped: value => {
                    const partial = value === 1
                    if (partial === root.viewModel.isPartial)
                        return
                    // A new partial range starts on the scheduled start: what was turned before is gone
                    // (an entire release sends no offset), so the wheel must not show it either.
                    root.side = 0
                    wheel.currentIndex = 0
                    root.viewModel.isPartial = partial
                }
            }
            Text {
                visible: root.viewModel.isPartial
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                // Each piece but the star is looked up in the string table on its own.
                text: "<font color=\"#D0021B\">* </font>" + qsTr("A partial shift release must ") + "<b>" + qsTr("START")
                    + "</b>" + qsTr(" or ") + "<b>" + qsTr("END ") + "</b>" + qsTr("at the scheduled time.")
                color: "#4A5456"
                font: Theme.font(Theme.body3, "medium")
            }
            Row {
                visible: root.viewModel.isPartial
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 15

                PlainButton {
                    id: lowerButton

                    objectName: "releaseModalLower"
                    text: root.side === 0 && wheel.currentIndex >= 0 ? root.viewModel.lowerBounds[wheel.currentIndex] || "" : root.viewModel.lowerBounds[0] || ""
                    Accessible.selected: root.side === 0
                    onClicked: {
                        root.side = 0
                        wheel.currentIndex = 0
                        root.viewModel.chooseLowerBound(0)
                    }

                    contentItem: Text {
                        text: lowerButton.text
                        color: root.side === 0 ? "black" : "#888C90"
                        font: Theme.font(Theme.head4, "medium")
                    }
                }
                Text {
                    text: qsTr("to")
                    color: "#4A5456"
                    font: Theme.font(Theme.body1, "medium")
                }
                PlainButton {
                    id: upperButton

                    objectName: "releaseModalUpper"
                    text: root.side === 1 && wheel.currentIndex >= 0 ? root.viewModel.upperBounds[wheel.currentIndex] || "" : root.viewModel.upperBounds[0] || ""
                    Accessible.selected: root.side === 1
                    onClicked: {
                        root.side = 1
                        wheel.currentIndex = 0
                        root.viewModel.chooseUpperBound(0)
                    }

                    contentItem: Text {
                        text: upperButton.text
                        color: root.side === 1 ? "black" : "#888C90"
                        font: Theme.font(Theme.head4, "medium")
                    }
                }
            }
            TimeWheel {
                id: wheel

                objectName: "releaseModalWheel"
                visible: root.viewModel.isPartial
                width: parent.width
                height: 180
                model: root.side === 0 ? root.viewModel.lowerBounds : root.viewModel.upperBounds
                onChosen: index => {
                    if (root.side === 0)
                        root.viewModel.chooseLowerBound(index)
                    else
                        root.viewModel.chooseUpperBound(index)
                }
            }
        }
    }

    // The reason form: the six reasons, and a comment of up to 256 characters for "Other".
    Rectangle {
        visible: root.choosingReason
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.lightGrayBackgroundColor

        Column {
            width: parent.width

            Text {
                x: 16
                height: 40
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Provide a Reason For Release")
                color: Theme.headerTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            Repeater {
                model: ["Personal", "Sick", "Family Obligation", "Working at Another Job", "Out of Town", "Other"]

                delegate: KVRowButton {
                    id: formRow

                    required property string modelData
                    required property int index

                    objectName: "releaseModalReason" + index
                    width: parent ? parent.width : 0
                    height: 44
                    color: "white"
                    text: qsTr(formRow.modelData)
                    Accessible.selected: root.pickedReason === formRow.index
                    // Another reason starts its comment afresh; a hidden comment never holds Done back.
                    onClicked: {
                        if (root.pickedReason === formRow.index)
                            return
                        root.pickedReason = formRow.index
                        root.pickedComment = ""
                    }

                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr(formRow.modelData)
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "light")
                    }
                    Checkmark {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: root.pickedReason === formRow.index
                    }
                }
            }
            Text {
                visible: root.pickedReason === root.viewModel.commentedReason
                x: 16
                height: 40
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Comment")
                color: Theme.headerTextColor
                font: Theme.font(Theme.body2, "regular")
            }
            ReasonEditor {
                objectName: "releaseModalComment"
                visible: root.pickedReason === root.viewModel.commentedReason
                radius: 0
                text: root.pickedComment
                onEdited: text => root.pickedComment = text
            }
        }
    }

    // The coworker picker, pushed over the modal while it is open; going back hands its choice over.
    Repeater {
        model: root.viewModel.coworkerPickerOpen ? [root.viewModel.coworkerPicker] : []

        delegate: ReleaseSelectEmployeeView {
            required property ReleaseSelectEmployeeViewModel modelData

            anchors.fill: parent
            viewModel: modelData
        }
    }

    // Over the modal while the release is sent.
    Basic.BusyIndicator {
        objectName: "releaseModalSpinner"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    component ModalRow: KVRowButton {
        id: modalRow

        property string label
        property string value

        signal tapped()

        width: parent ? parent.width : 0
        height: 50
        text: modalRow.value.length > 0 ? modalRow.label + ", " + modalRow.value : modalRow.label
        onClicked: modalRow.tapped()

        Text {
            x: 16
            text: modalRow.label
            anchors.verticalCenter: parent.verticalCenter
            color: "#4A5456"
            font: Theme.font(Theme.head4, "medium")
        }
        Text {
            text: modalRow.value
            anchors.right: parent.right
            anchors.rightMargin: 34
            anchors.verticalCenter: parent.verticalCenter
            color: "#4A5456"
            font: Theme.font(Theme.body1, "regular")
        }
        Image {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 13
            sourceSize.width: 16
            sourceSize.height: 26
            fillMode: Image.PreserveAspectFit
            source: Theme.tinted(Theme.symbol("chevron.forward"), "#4A5456")
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 0.5
            color: "#E6E6E6"
        }
    }
}
