pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The classic schedule: 22 work weeks, each a header with its posting mark and hours, then its days with
// their shift rows. It loads when it comes on screen and when pulled down, under the app's busy indicator
// (the model puts it up); on a phone a tapped day asks which of its rows to open.
Rectangle {
    id: root

    required property MyScheduleViewModel viewModel

    objectName: "classicScheduleList"
    color: "white"

    Component.onCompleted: root.viewModel.fetchData(true, true)

    ListView {
        id: list

        objectName: "classicScheduleWeeks"
        anchors.fill: parent
        model: root.viewModel.sections
        visible: root.viewModel.hasSections
        boundsBehavior: Flickable.DragOverBounds
        cacheBuffer: 800
        readonly property bool reloading: refresh.state === RefreshController.Loading

        // While a pull reload runs the weeks rest below the pull's header, not under it.
        topMargin: reloading ? refresh.threshold : 0
        onReloadingChanged: {
            // Under the finger the list stays put; its rebound on release finds the new resting place.
            if (dragging || (!reloading && contentY >= originY))
                return
            settle.to = reloading ? originY - refresh.threshold : originY
            settle.restart()
        }
        delegate: ClassicWeekSectionView {
            width: ListView.view.width
            viewModel: root.viewModel
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        NumberAnimation {
            id: settle

            target: list
            property: "contentY"
            duration: 250
            easing.type: Easing.OutCubic
        }
    }

    // No weeks yet: the hint to pull, at the top.
    Flickable {
        id: emptyState

        objectName: "classicScheduleEmpty"
        anchors.fill: parent
        visible: !root.viewModel.hasSections
        contentHeight: height + 1
        boundsBehavior: Flickable.DragOverBounds

        Column {
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 4

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "No Data")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "italic")
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "Pull Down to Refresh")
                color: Theme.darkTextColor
                font: Theme.font(Theme.body4, "regular")
            }
        }
    }

    // The pull's arrow over when the shifts last came from the server, in the kit's own words.
    KVRefreshView {
        objectName: "classicScheduleRefresh"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        visible: refresh.pullDistance > 0 || refresh.state === RefreshController.Loading
        progress: refresh.state === RefreshController.Primed ? 1 : refresh.progress
        isSpining: refresh.state === RefreshController.Loading
        lastUpdatedDate: root.viewModel.lastUpdatedDate
    }

    RefreshController {
        id: refresh

        threshold: 68
        pullDistance: list.visible ? Math.max(0, list.originY - list.contentY)
                                   : Math.max(0, -emptyState.contentY)
        onRefreshRequested: root.viewModel.fetchData(true, true)
    }

    // Phone: the tapped day's rows, one button each, on a card over the dimmed screen; a tap beside it,
    // Escape and Cancel close it and open nothing.
    CardPopup {
        id: chooser

        objectName: "classicShiftChooser"
        // Placed over the list, not the window: centred in it, never above its top.
        parent: root
        shown: root.viewModel.isShowedShiftDialogForPhone
        escapable: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        cardWidth: root.width - 32
        cardRadius: 14
        cardColor: Theme.lightGrayBackgroundColor
        y: Math.max(16, Math.round((root.height - height) / 2))
        // Closed by a tap beside it or Escape.
        onEscaped: root.viewModel.isShowedShiftDialogForPhone = false

        Column {
            id: choices

            width: parent ? parent.width : 0
            padding: 8
            spacing: 6

            Repeater {
                model: root.viewModel.chooserTitles

                delegate: ClassicChoiceButton {
                    required property int index
                    required property string modelData

                    objectName: "classicShiftChoice" + index
                    width: choices.width - 16
                    title: modelData
                    onClicked: root.viewModel.chooseShift(index)
                }
            }
            ClassicChoiceButton {
                objectName: "classicShiftChooserCancel"
                width: choices.width - 16
                title: qsTranslate("Localizable", "Cancel")
                isCancel: true
                onClicked: root.viewModel.isShowedShiftDialogForPhone = false
            }
        }
    }

    Connections {
        target: root.viewModel

        function onLoadingChanged() {
            if (!root.viewModel.loading && refresh.state === RefreshController.Loading)
                refresh.finishRefresh()
        }
        function onScrollToSectionIdChanged() {
            const section = root.viewModel.scrollToSectionId
            if (section < 0)
                return
            if (section < list.count) {
                // The weeks may have come in this very turn: lay them out before moving to one.
                list.forceLayout()
                list.positionViewAtIndex(section, ListView.Beginning)
            }
            root.viewModel.scrollToSectionId = -1
        }
    }
}
