pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// The release sheet: the shift to give up and one of six reasons; Done asks for confirmation first.
// "Other" opens a free-text step whose Done sends the release at once.
Rectangle {
    id: root

    required property OlderScheduleReleaseViewController controller

    objectName: "olderScheduleReleasePage"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.controller.otherShown ? qsTranslate("Localizable", "ReleaseShiftReason")
                                                 : qsTranslate("Localizable", "Release Shift")
        leadingName: root.controller.otherShown ? "olderScheduleReleaseOtherBack" : "olderScheduleReleaseCancel"
        leadingTitle: root.controller.otherShown ? qsTranslate("Localizable", "Back")
                                                        : qsTranslate("Localizable", "Cancel")
        trailingTitle: qsTranslate("Localizable", "Done")
        trailingName: root.controller.otherShown ? "olderScheduleReleaseOtherDone" : "olderScheduleReleaseDone"
        trailingEnabled: !root.controller.request.busy
        onLeadingTapped: root.controller.otherShown ? root.controller.closeOther()
                                                           : root.controller.cancel()
        onTrailingTapped: root.controller.otherShown ? root.controller.doneOther()
                                                            : root.controller.done()
    }

    Column {
        visible: !root.controller.otherShown
        anchors.top: bar.bottom
        width: parent.width

        Text {
            x: 16
            height: 40
            verticalAlignment: Text.AlignBottom
            bottomPadding: 6
            text: qsTranslate("Localizable", "MY SHIFT TO RELEASE")
            font: Theme.font(Theme.body4, "medium")
            color: "#6B7280"
        }
        Rectangle {
            width: parent.width
            height: 72
            color: "white"

            Column {
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "olderScheduleReleaseShift"
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.controller.title
                    font: Theme.font(Theme.body2, "medium")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.controller.subtitle
                    font: Theme.font(Theme.body3, "regular")
                    color: "#4D4D4D"
                }
            }
        }
        // Release to a chosen coworker, where the store allows it: the row opens the picker.
        KVRowButton {
            objectName: "olderScheduleReleaseToCoworker"
            visible: root.controller.releaseToShown
            width: parent.width
            height: 60
            color: "white"
            text: qsTranslate("Localizable", "Release To") + ": " + coworkerName.text
            onClicked: root.controller.openCoworkerPicker()

            KVDivider {
                anchors.top: parent.top
                x: 16
                width: parent.width - 16
            }
            Text {
                objectName: "olderScheduleReleaseToTitle"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Localizable", "Release To")
                font: Theme.font(Theme.head4, "regular")
                color: "#222222"
            }
            // The choice and the chevron, 8 points apart, 16 from the trailing edge.
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    id: coworkerName

                    objectName: "olderScheduleReleaseToCoworkerName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.employeeName !== "" ? root.controller.employeeName
                                                              : qsTranslate("Localizable", "Anyone")
                    font: Theme.font(Theme.head4, "regular")
                    color: "#222222"
                }
                Image {
                    objectName: "olderScheduleReleaseToChevron"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    sourceSize.width: 32
                    sourceSize.height: 32
                    fillMode: Image.PreserveAspectFit
                    source: Theme.tinted(Theme.symbol("chevron.forward"), "#222222")
                }
            }
        }
        Text {
            x: 16
            height: 40
            verticalAlignment: Text.AlignBottom
            bottomPadding: 6
            text: qsTranslate("Localizable", "REASON")
            font: Theme.font(Theme.body4, "medium")
            color: "#6B7280"
        }
        Repeater {
            model: root.controller.reasonTitles

            delegate: Rectangle {
                id: reasonRow

                required property int index
                required property string modelData

                objectName: "olderScheduleReleaseReason_" + reasonRow.index
                width: parent.width
                height: 48
                color: "white"

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: reasonRow.modelData
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    visible: reasonRow.index === root.controller.reasonCode
                    text: "✓"
                    font: Theme.font(Theme.body1, "bold")
                    color: Theme.sysColorPrimary
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 16
                }
                KVRadioRow {
                    anchors.fill: parent
                    pressedColor: "transparent"
                    chosen: reasonRow.index === root.controller.reasonCode
                    text: reasonRow.modelData
                    onClicked: root.controller.chooseReason(reasonRow.index)
                }
            }
        }
    }

    Rectangle {
        visible: root.controller.otherShown
        anchors.top: bar.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        height: 160
        radius: 6
        color: "white"
        border.color: "#D1D5DB"

        TextArea {
            id: reason

            objectName: "olderScheduleReleaseReasonText"
            Accessible.name: qsTranslate("Localizable", "Reason")
            anchors.fill: parent
            wrapMode: TextEdit.Wrap
            text: root.controller.reason
            font: Theme.font(Theme.body2, "regular")
            background: null
            // The keyboard is up for the words when their step opens.
            onVisibleChanged: if (reason.visible) reason.forceActiveFocus()
            onTextChanged: {
                // An edit past the limit is refused whole.
                if (!root.controller.setReason(reason.text))
                    reason.text = root.controller.reason
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.controller.request.busy

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    // Its failures and confirmations show over the sheet.
    AlertView {
        presenter: root.controller.alerts
    }

    // The coworker picker, pushed over the sheet with its own Back.
    Loader {
        id: picker

        readonly property QtObject pickerModel: root.controller.pickerModel

        objectName: "olderScheduleReleasePicker"
        anchors.fill: parent
        z: 10
        visible: status === Loader.Ready
        onPickerModelChanged: {
            if (picker.pickerModel === null)
                picker.source = ""
            else
                picker.setSource(root.controller.pickerPage, {viewModel: picker.pickerModel})
        }
    }
}
