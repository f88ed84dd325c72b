pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.OlderSchedule

// The day detail: day part by day part, the user's shifts (each with Release and Swap while it is in no
// trade) and the shifts to pick up, each available shift with its Pick Up button (or, while the user's
// pick-up waits, its state and a cancel), and the store's bulk pre-approved offers with Accept and
// Decline. The trade sheets and the filter open over it.
Rectangle {
    id: root

    required property OlderScheduleDayViewController controller

    objectName: "olderScheduleDayPage"
    color: Theme.lightGrayBackgroundColor

    // The page covers the week list on phones: touches it leaves alone stop here.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: content

        anchors.fill: parent
        // A sheet over the day: the day beneath takes no touch.
        enabled: !root.controller.covered

        Rectangle {
            id: bar

            width: parent.width
            height: 52
            color: "white"

            OlderScheduleBarButton {
                objectName: "olderScheduleDayBack"
                visible: !root.controller.isPad
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                text: "‹ " + qsTranslate("Localizable", "Back")
                Accessible.name: qsTranslate("Localizable", "Back")
                onClicked: root.controller.close()
            }
            Text {
                // On a tablet the day's "Today" stands out in the brand's blue.
                readonly property string todayPart: " - " + qsTranslate("Localizable", "TodayKey")
                readonly property bool marksToday: root.controller.isPad && root.controller.title.endsWith(todayPart)

                objectName: "olderScheduleDayTitle"
                anchors.centerIn: parent
                textFormat: marksToday ? Text.StyledText : Text.PlainText
                text: marksToday ? root.controller.title.slice(0, -todayPart.length) + " - <font color=\"" + Theme.blueTextColor
                                   + "\">" + qsTranslate("Localizable", "TodayKey") + "</font>"
                                 : root.controller.title
                Accessible.name: root.controller.title
                font: Theme.font(Theme.body1, "medium")
                color: Theme.sysColorOnSurface
            }
            // Only while the day has shifts to pick up; its dot shows while a filter narrows them.
            ButtonWithBadge {
                objectName: "olderScheduleFilterButton"
                visible: root.controller.onAvailableShifts
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                imageName: "filter-icon"
                iconColor: root.controller.isPad ? "black" : Theme.sysColorPrimary
                isBadgeShowed: !root.controller.filterEmpty
                text: qsTranslate("Localizable", "Filter")
                badgedName: qsTranslate("Localizable", "Filter, on")
                onClicked: root.controller.openFilter()
            }
            KVDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }

        Text {
            id: timeOff

            anchors.top: bar.bottom
            x: 16
            width: parent.width - 32
            height: text.length > 0 ? implicitHeight + 12 : 0
            visible: text.length > 0
            topPadding: 8
            wrapMode: Text.Wrap
            text: root.controller.timeOff
            font: Theme.font(Theme.body3, "regular")
            color: "#B45309"
        }

        // The store's pre-approved offers of the day: up for grabs until the user closes this for good.
        Rectangle {
            id: bulkBanner

            objectName: "olderScheduleBulkBanner"
            anchors.top: timeOff.bottom
            width: parent.width
            height: root.controller.bulkBannerShown ? bulkText.implicitHeight + 20 : 0
            visible: height > 0
            color: Qt.rgba(0.808, 0.925, 0.965, 1)

            Text {
                id: bulkText

                x: 16
                width: parent.width - 16 - bulkClose.width - 8
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                // The text is the app's own: only its one bold part is marked up.
                text: qsTranslate("Localizable", "Pre-approved shifts are up for grabs. \nBe the first to accept and it's yours!")
                      .replace("\n", "<br>")
                      .replace(qsTranslate("Localizable", "first to accept"),
                               "<b>" + qsTranslate("Localizable", "first to accept") + "</b>")
                font: Theme.font(Theme.body2, "regular")
                color: "#1F4E63"
            }
            KVButton {
                id: bulkClose

                implicitWidth: 40
                flat: true
                objectName: "olderScheduleBulkBannerClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "✕"
                Accessible.name: qsTranslate("Localizable", "Close")
                onClicked: root.controller.closeBulkBanner()
            }
        }

        // A coworker's offer to swap meets a shift the user is posted on: the day says so above its rows.
        Rectangle {
            id: overlapWarning

            objectName: "olderScheduleOverlapWarning"
            anchors.top: bulkBanner.bottom
            width: parent.width
            height: visible ? overlapColumn.implicitHeight + 16 : 0
            visible: root.controller.overlapWarning.length > 0
            color: "#FFF4E5"

            Column {
                id: overlapColumn

                x: 16
                y: 8
                width: parent.width - 32
                spacing: 2

                Text {
                    objectName: "olderScheduleOverlapWarningTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.controller.overlapWarning
                    font: Theme.font(Theme.body3, "medium")
                    color: "#B45309"
                }
                Text {
                    objectName: "olderScheduleOverlapWarningDescription"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTranslate("Localizable", "This will require further manager approval.")
                    font: Theme.font(Theme.body3, "regular")
                    color: "#B45309"
                }
            }
        }

        // The tablet's bar of the day's day parts: a tap turns the list to one and everyone else follows it.
        Flickable {
            id: dayPartBar

            objectName: "olderScheduleDayPartBar"
            anchors.top: overlapWarning.bottom
            width: parent.width
            height: visible ? 37 : 0
            visible: root.controller.isPad && root.controller.dayPartTitles.length > 0
            contentWidth: dayPartButtons.width + 32
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: dayPartButtons

                x: 16
                height: parent.height
                spacing: 6

                Repeater {
                    model: root.controller.dayPartTitles

                    delegate: KVButton {
                        id: dayPartButton

                        required property int index
                        required property string modelData

                        objectName: "olderScheduleDayPartSegment_" + index
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        height: 31
                        flat: index !== root.controller.chosenDayPart
                        highlighted: index === root.controller.chosenDayPart
                        text: modelData
                        font: Theme.font(Theme.body3, "medium")
                        Accessible.name: modelData
                        onClicked: {
                            const row = root.controller.rowOfDayPart(index)
                            if (row >= 0)
                                detailList.positionViewAtIndex(row, ListView.Beginning)
                            root.controller.chooseDayPart(index)
                        }
                    }
                }
            }
        }

        ListView {
            id: detailList

            objectName: "olderScheduleDetailList"
            anchors.top: dayPartBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.rows
            // The day part the user reads is the one the tablet's week list marks: the top row's, or the
            // last row's once the list is turned to its end.
            onContentYChanged: root.controller.readRow(atYEnd && !atYBeginning ? count - 1
                                                                                : indexAt(width / 2, contentY + 1))
            // The day part chosen in the week list leads the page, unless the page shows it already.
            function turnToFocus() {
                const row = root.controller.focusRow
                if (row < 0 || row >= count)
                    return
                const shown = itemAtIndex(row)
                if (shown && shown.y >= contentY && shown.y + shown.height <= contentY + height)
                    return
                positionViewAtIndex(row, ListView.Beginning)
            }
            // Once the page has its rows laid out.
            Timer {
                interval: 0
                running: true
                onTriggered: detailList.turnToFocus()
            }

            Connections {
                target: root.controller

                function onFocusRowChanged() {
                    detailList.turnToFocus()
                }
            }
            delegate: Item {
                id: entry

                required property olderScheduleDetailRow row

                readonly property bool isPart: entry.row.kind === OlderScheduleListViewController.DayPart
                readonly property bool isNone: entry.row.kind === OlderScheduleListViewController.NoShifts
                readonly property bool isOpen: entry.row.kind === OlderScheduleListViewController.AvailableShift
                readonly property bool isBulk: entry.row.kind === OlderScheduleListViewController.BulkOffer
                readonly property bool isSwapOffer: entry.row.kind === OlderScheduleListViewController.SwapOffer
                readonly property bool isRequest: entry.row.kind === OlderScheduleListViewController.PickupRequest
                readonly property bool isOffered: entry.row.kind === OlderScheduleListViewController.OfferedShift
                readonly property bool isCoworkers: entry.row.kind === OlderScheduleListViewController.Coworkers

                objectName: "olderScheduleDetailRow " + entry.row.key
                width: ListView.view.width
                readonly property bool isFilterCard: entry.isNone && entry.row.filtered

                // At least the row's own height; taller where its texts need it.
                height: Math.max(entry.row.minHeight, entry.isCoworkers ? coworkersLoader.height : entry.isPart ? (entry.row.groupHeader ? 24 : 34) : entry.isFilterCard ? filterCard.height + 24
                      : (entry.isNone ? 64 : Math.max(64, shiftColumn.implicitHeight + 20)))

                // Everyone else of the day, under the user's own.
                Loader {
                    id: coworkersLoader

                    width: parent.width
                    height: entry.isCoworkers ? implicitHeight : 0
                    // Made from its file: a component of this file would be bound to the page, not the row.
                    Component.onCompleted: {
                        if (entry.isCoworkers)
                            coworkersLoader.setSource(Qt.resolvedUrl("OlderScheduleEveryoneElse.qml"),
                                                      {coworkers: root.controller.coworkers})
                    }
                }
                Text {
                    visible: entry.isPart
                    x: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    text: entry.row.title.toUpperCase()
                    font: Theme.font(Theme.body4, entry.row.groupHeader ? "regular" : "medium")
                    color: entry.row.groupHeader ? Theme.lightTextColor : "#6B7280"
                }
                Text {
                    visible: entry.isNone && !entry.isFilterCard
                    anchors.centerIn: parent
                    text: entry.row.title
                    font: Theme.font(Theme.body2, "light")
                    color: "#6B7280"
                }
                // The filter hides every open shift here: the card says so and resets the filter.
                NoShiftsFilterView {
                    id: filterCard

                    visible: entry.isFilterCard
                    anchors.centerIn: parent
                    width: parent.width - 32
                    height: visible ? implicitHeight : 0
                    onResetTapped: root.controller.resetFilter()
                }

                Rectangle {
                    visible: !entry.isPart && !entry.isNone && !entry.isCoworkers
                    anchors.fill: parent
                    // A coworker's offer for the shift above sits indented under it.
                    color: entry.isSwapOffer ? "#F7F9FB" : "white"

                    // An untraded shift's card leads with its day part, a dark square of its own.
                    Rectangle {
                        id: dayPartBlock

                        objectName: "olderScheduleDayPartBlock_" + entry.row.shiftId
                        visible: entry.row.shiftCard
                        x: 10
                        y: 10
                        width: 44
                        height: 44
                        radius: 2
                        clip: true
                        color: "#212121"

                        Text {
                            objectName: "olderScheduleDayPartName_" + entry.row.shiftId
                            anchors.centerIn: parent
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            text: entry.row.dayPartName
                            font: Theme.font(Theme.body4, "regular")
                            color: Qt.rgba(0.8, 0.8, 0.8, 1)
                        }
                    }

                    Column {
                        id: shiftColumn

                        x: dayPartBlock.visible ? dayPartBlock.x + dayPartBlock.width + 5 : 16
                        y: 10
                        width: parent.width - x - 16 - actions.width
                        spacing: 2

                        Row {
                            width: parent.width
                            spacing: 6

                            Text {
                                width: parent.width - (noteBadge.visible ? noteBadge.width + parent.spacing : 0)
                                text: entry.row.title
                                font: Theme.font(Theme.body2, "medium")
                                color: Theme.sysColorOnSurface
                            }
                            // The shift has a note record, even an empty one.
                            Rectangle {
                                id: noteBadge

                                objectName: "olderScheduleNoteBadge_" + entry.row.shiftId
                                visible: entry.row.hasNote
                                width: 16
                                height: 16
                                radius: 8
                                color: "#C2E2CA"

                                Text {
                                    anchors.centerIn: parent
                                    text: "N"
                                    color: Theme.darkTextColor
                                    font: Theme.font(Theme.body4, "regular")
                                }
                            }
                        }
                        // Wrapped whole: the estimated earnings end the line.
                        Text {
                            objectName: "olderScheduleShiftSubtitle_" + entry.row.key
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: entry.row.subtitle
                            font: Theme.font(Theme.body3, "regular")
                            color: "#4D4D4D"
                        }
                        Text {
                            objectName: "olderSchedulePositions_" + entry.row.shiftId
                            visible: text.length > 0
                            width: parent.width
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: entry.row.positions
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.lightTextColor
                        }
                        // The planned meals and breaks under a line of their own, even when the rules name none.
                        Column {
                            objectName: "olderScheduleMealBreak_" + entry.row.shiftId
                            visible: entry.row.hasMealBreak
                            width: parent.width
                            spacing: 2

                            KVDivider {
                                width: parent.width
                            }
                            Text {
                                objectName: "olderScheduleMealBreakText_" + entry.row.shiftId
                                width: parent.width
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                text: entry.row.mealBreak
                                font: Theme.font(Theme.body3, "regular")
                                color: Theme.lightTextColor
                            }
                        }
                        Text {
                            visible: text.length > 0
                            width: parent.width
                            text: entry.isOpen ? qsTranslate("Localizable", "Open shift") + (entry.row.detail.length > 0 ? " · " + entry.row.detail : "")
                                               : entry.row.detail
                            font: Theme.font(Theme.body4, "regular")
                            color: "#6B7280"
                        }
                        Text {
                            objectName: "olderScheduleShiftState"
                            visible: text.length > 0
                            text: entry.row.state
                            font: Theme.font(Theme.body4, "medium")
                            color: "#B45309"
                        }
                        // The note's first two lines; a tap opens the whole note.
                        PlainButton {
                            objectName: "olderScheduleShiftNote_" + entry.row.shiftId
                            visible: entry.row.note.length > 0
                            width: parent.width
                            height: visible ? noteColumn.implicitHeight + 4 : 0
                            text: qsTranslate("Localizable", "Shift Notes") + ": " + entry.row.note
                            onClicked: root.controller.openNote(entry.row.shiftId)

                            Column {
                                id: noteColumn

                                y: 4
                                width: parent.width
                                spacing: 2

                                KVDivider {
                                    width: parent.width
                                }
                                Text {
                                    text: qsTranslate("Localizable", "Shift Notes")
                                    font: Theme.font(Theme.body4, "regular")
                                    color: Theme.lightTextColor
                                }
                                Text {
                                    id: noteBody

                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    text: entry.row.note
                                    font: Theme.font(Theme.body3, "regular")
                                    color: Theme.sysColorOnSurface
                                }
                                Text {
                                    objectName: "olderScheduleNoteViewMore_" + entry.row.shiftId
                                    visible: noteBody.truncated
                                    text: qsTranslate("Localizable", "View More")
                                    font: Theme.font(Theme.body3, "semibold")
                                    color: Theme.brandColor
                                }
                            }
                        }
                        // An untraded shift of the user's is released or swapped from under its texts, the
                        // buttons across the whole card under the day part's block.
                        Row {
                            id: ownActions

                            objectName: "olderScheduleOwnActions_" + entry.row.shiftId
                            visible: entry.row.canRelease || entry.row.canSwap
                            x: 10 - shiftColumn.x
                            width: entry.width - 20
                            topPadding: 6
                            spacing: 20
                            enabled: !root.controller.request.busy && !root.controller.offerRequest.busy

                            StyledButton {
                                objectName: "olderScheduleRelease_" + entry.row.shiftId
                                visible: entry.row.canRelease
                                width: Math.min(implicitWidth, (ownActions.width - ownActions.spacing) / 2)
                                buttonStyle: MediumEmphasisButtonStyle {}
                                iconSource: "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/pickup-template.svg"
                                iconSize: 15
                                text: qsTranslate("Localizable", "Release This Shift")
                                onClicked: root.controller.beginRelease(entry.row.shiftId)
                            }
                            StyledButton {
                                objectName: "olderScheduleSwap_" + entry.row.shiftId
                                visible: entry.row.canSwap
                                width: Math.min(implicitWidth, (ownActions.width - ownActions.spacing) / 2)
                                buttonStyle: MediumEmphasisButtonStyle {}
                                iconSource: "qrc:/qt/qml/Kelvaro/MySchedule/classic/icons/swap-template.svg"
                                iconSize: 15
                                text: qsTranslate("Localizable", "Swap This Shift")
                                onClicked: root.controller.beginSwap(entry.row.shiftId)
                            }
                        }
                    }

                    // The row's actions, the main one last.
                    Row {
                        id: actions

                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        enabled: !root.controller.request.busy && !root.controller.offerRequest.busy

                        StyledButton {
                            objectName: "olderScheduleCancelPickUp_" + entry.row.shiftId
                            visible: entry.row.canCancelPickUp
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Cancel Pick Up")
                            onClicked: root.controller.cancelPendingPickup(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderSchedulePickUp_" + entry.row.shiftId
                            visible: entry.row.canPickUp
                            text: qsTranslate("Localizable", "Pick Up")
                            onClicked: root.controller.beginPickup(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleCancelRelease_" + entry.row.shiftId
                            visible: entry.row.canCancelRelease
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Cancel Release")
                            onClicked: root.controller.cancelRelease(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleCancelSwap_" + entry.row.shiftId
                            visible: entry.row.canCancelSwap
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Cancel Swap")
                            onClicked: root.controller.cancelSwap(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleDenySwap_" + entry.row.tradeId
                            visible: entry.isSwapOffer
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Deny")
                            onClicked: root.controller.denySwapOffer(entry.row.shiftId, entry.row.tradeId)
                        }
                        StyledButton {
                            objectName: "olderScheduleAcceptSwap_" + entry.row.tradeId
                            visible: entry.isSwapOffer
                            text: qsTranslate("Localizable", "Accept")
                            onClicked: root.controller.acceptSwapOffer(entry.row.shiftId, entry.row.tradeId)
                        }
                        StyledButton {
                            objectName: "olderScheduleDeclinePickupRequest_" + entry.row.shiftId
                            visible: entry.isRequest
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Decline")
                            onClicked: root.controller.declinePickupRequest(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleAcceptPickupRequest_" + entry.row.shiftId
                            visible: entry.isRequest
                            text: qsTranslate("Localizable", "Accept")
                            onClicked: root.controller.acceptPickupRequest(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleRejectOffer_" + entry.row.shiftId
                            visible: entry.isOffered
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Decline")
                            onClicked: root.controller.rejectOffer(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleAcceptOffer_" + entry.row.shiftId
                            visible: entry.isOffered
                            text: qsTranslate("Localizable", "Accept")
                            onClicked: root.controller.acceptOffer(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleBulkDecline_" + entry.row.shiftId
                            visible: entry.isBulk
                            buttonStyle: MediumEmphasisButtonStyle {}
                            text: qsTranslate("Localizable", "Decline")
                            onClicked: root.controller.declineBulkOffer(entry.row.shiftId)
                        }
                        StyledButton {
                            objectName: "olderScheduleBulkAccept_" + entry.row.shiftId
                            visible: entry.isBulk
                            text: qsTranslate("Localizable", "Accept")
                            onClicked: root.controller.acceptBulkOffer(entry.row.shiftId)
                        }
                    }

                    KVDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }
    }

    // The day's meal-and-break rules load: the spinner covers the day, which takes no touch meanwhile.
    Rectangle {
        objectName: "olderScheduleDaySpinner"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.4)
        visible: root.controller.loading

        KVRefreshView {
            anchors.centerIn: parent
            progress: 0
            isSpining: true
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    // A step of the release flow, made over the model the trades module gave it.
    component ReleaseFlowPage: Loader {
        id: flowPage

        required property bool shown
        readonly property QtObject flowModel: flowPage.shown ? root.controller.releaseFlowModel : null

        anchors.fill: parent
        onFlowModelChanged: {
            if (flowPage.flowModel === null)
                flowPage.source = ""
            else
                flowPage.setSource(root.controller.releaseFlowPage, {viewModel: flowPage.flowModel})
        }
    }

    // The sheets of the day, each made over its own controller and dropped when it closes.
    component SheetPage: Loader {
        id: sheetPage

        required property QtObject sheet
        required property string page

        anchors.fill: parent
        onSheetChanged: {
            if (sheetPage.sheet === null)
                sheetPage.source = ""
            else
                sheetPage.setSource("qrc:/qt/qml/Kelvaro/OlderSchedule/qml/" + sheetPage.page, {controller: sheetPage.sheet})
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 420 : (parent ? parent.width : 0)
        height: isPad ? 420 : (parent ? parent.height : 0)
        visible: root.controller.pickup !== null
        onDismissed: if (root.controller.pickup) root.controller.pickup.cancel()

        SheetPage {
            sheet: root.controller.pickup
            page: "OlderSchedulePickupPage.qml"
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 480 : (parent ? parent.width : 0)
        height: isPad ? 680 : (parent ? parent.height : 0)
        visible: root.controller.swap !== null
        onDismissed: if (root.controller.swap) root.controller.swap.cancel()

        SheetPage {
            sheet: root.controller.swap
            page: "OlderScheduleSwapPage.qml"
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 420 : (parent ? parent.width : 0)
        height: isPad ? 600 : (parent ? parent.height : 0)
        visible: root.controller.release !== null
        onDismissed: if (root.controller.release) root.controller.release.cancel()

        SheetPage {
            sheet: root.controller.release
            page: "OlderScheduleReleasePage.qml"
        }
    }

    // The release modal: a form sheet on a tablet, over the whole screen on a phone. The trades module
    // makes its page and model; the day only shows them.
    SheetPopup {
        isPad: root.controller.isPad
        visible: root.controller.releaseFlowModel !== null && !root.controller.releaseOnboardingShown
        onDismissed: root.controller.dismissReleaseModal()

        ReleaseFlowPage {
            shown: !root.controller.releaseOnboardingShown
        }
    }

    // The whole note of one of the user's shifts, read-only.
    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 420 : (parent ? parent.width : 0)
        height: isPad ? 520 : (parent ? parent.height : 0)
        visible: root.controller.noteShown
        onDismissed: root.controller.closeNote()

        SheetPage {
            sheet: root.controller.note
            page: "OlderScheduleNotePage.qml"
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 420 : (parent ? parent.width : 0)
        height: isPad ? 600 : (parent ? parent.height : 0)
        visible: root.controller.filterShown
        // Escape or a tap beside the sheet drops the edit as Cancel does, but no Cancel was tapped.
        onDismissed: root.controller.closeFilter()

        SheetPage {
            sheet: root.controller.filter
            page: "OlderScheduleFilterPage.qml"
        }
    }

    // The one-time sheet before the release draws its own dimmer and bottom sheet over the day.
    ReleaseFlowPage {
        objectName: "olderScheduleReleaseOnboarding"
        z: 20
        visible: status === Loader.Ready
        shown: root.controller.releaseOnboardingShown
    }
}
