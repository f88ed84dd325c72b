pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.MySchedule
import Kelvaro.OlderSchedule
import Kelvaro.Pay

// The oldest schedule inside its front: the week list, with the day detail over it on phones and beside
// it on tablets; the day's trade sheets open over both.
ModuleScreen {
    id: root

    required property OlderScheduleListViewController controller

    objectName: "olderScheduleModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // The bar's bell opens the store's broadcast messages; it shows only while the schedule holds some.
    rightBarItems: [
        Item {
            objectName: "myScheduleBroadcastMessagesBtn"
            width: 40
            height: 40
            visible: root.controller.broadcastButtonShown
            enabled: visible

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: bellTap.down ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
            }
            ThemeIcon {
                anchors.centerIn: parent
                size: 22
                source: Theme.tinted(Theme.symbol("bell.fill"), "white")
            }
            PlainButton {
                id: bellTap

                anchors.fill: parent
                z: -1
                text: qsTranslate("Localizable", "Broadcast Messages")
                onClicked: root.controller.openBroadcasts()
            }
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // The store's pay-card offer, redrawn only when it changes; a tap opens the companion app or tells more.
    // Over the weeks on a phone; on a tablet the front holds it, across the list and the pane beside it.
    ZantoBannerView {
        id: zantoBanner

        enabled: listPane.enabled
        width: root.controller.isPad ? parent.width : listPane.width
        height: visible ? implicitHeight : 0
        visible: root.controller.zantoBanner.shown
        text: root.controller.zantoBanner.text
        buttonLabel: root.controller.zantoBanner.buttonLabel
        onTapped: root.controller.zantoBanner.tapped()
    }

    Item {
        id: listPane

        // Covered by the day or the week on phones, or by the spinner while loading: it takes no touch then.
        enabled: !root.controller.loading
                 && (root.controller.isPad || (!root.controller.detailShown && !root.controller.weekShown))
        y: zantoBanner.height + (root.controller.isPad ? broadcastBanner.height : 0)
        width: root.controller.isPad ? Math.round(parent.width * 0.42) : parent.width
        height: parent.height - y

        // Data not fresh: the last update's date, or how to get one (a tablet shows the front's banner).
        LoadDataErrorBanner {
            id: errorBar

            objectName: "olderScheduleErrorBar"
            y: root.controller.isPad ? 0 : broadcastBanner.height
            width: parent.width
            height: root.controller.isPad ? 0 : banner.height
            banner: root.controller.loadDataErrorView
        }

        ListView {
            id: list

            objectName: "olderScheduleList"
            anchors.top: errorBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.controller.rows
            boundsBehavior: Flickable.DragOverBounds
            delegate: OlderScheduleWeekDelegate {
                width: ListView.view.width
                controller: root.controller
            }
            Connections {
                target: root.controller

                function onRowRequested(row) {
                    list.positionViewAtIndex(row, ListView.Beginning)
                }
            }
            onDragEnded: {
                if (list.contentY < -70)
                    root.controller.pullToRefresh()
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    // Messages posted since the user last read them; a tap opens them all. Over the weeks on a phone; on a
    // tablet the front holds it, across the list and the pane beside it. An empty selection folds it away
    // with the texts it had.
    BroadcastMessagesBannerView {
        id: broadcastBanner

        objectName: "olderScheduleBroadcastBanner"
        parent: root.controller.isPad ? root : listPane
        enabled: listPane.enabled
        y: root.controller.isPad ? zantoBanner.height : 0
        width: parent ? parent.width : 0
        height: root.controller.broadcastBannerShown ? 64 : 0
        visible: height > 0
        clip: true
        header: root.controller.broadcastHeader
        title: root.controller.broadcastTitle
        body: root.controller.broadcastBody
        onTapped: root.controller.openBroadcasts()

        Behavior on height {
            NumberAnimation {
                duration: 200
            }
        }
    }

    Rectangle {
        visible: root.controller.isPad
        x: listPane.width
        y: listPane.y
        width: 1
        height: listPane.height
        color: "#D1D5DB"
    }

    Item {
        visible: root.controller.isPad && !root.controller.detailShown && !root.controller.weekShown
        x: listPane.width + 1
        y: listPane.y
        width: parent.width - x
        height: listPane.height

        Text {
            anchors.centerIn: parent
            text: qsTranslate("Localizable", "Choose a day to see its shifts.")
            font: Theme.font(Theme.body2, "light")
            color: "#6B7280"
        }
    }

    // A week's posting status, where a day shows.
    OlderScheduleWeekPage {
        visible: root.controller.weekShown
        enabled: !root.controller.loading
        x: root.controller.isPad ? listPane.width + 1 : 0
        y: root.controller.isPad ? listPane.y : 0
        width: root.controller.isPad ? parent.width - x : parent.width
        height: parent.height - y
        controller: root.controller.week
    }

    // The day the list opened, made over each day controller and dropped when it closes.
    Loader {
        id: dayPage

        // The day the loaded page shows; other changes of the list leave it be.
        property QtObject shownDay: null

        visible: root.controller.day !== null
        enabled: !root.controller.loading
        x: root.controller.isPad ? listPane.width + 1 : 0
        y: root.controller.isPad ? listPane.y : 0
        width: root.controller.isPad ? parent.width - x : parent.width
        height: parent.height - y

        function follow() {
            if (root.controller.day === dayPage.shownDay)
                return
            dayPage.shownDay = root.controller.day
            if (dayPage.shownDay === null)
                dayPage.source = ""
            else
                dayPage.setSource("qrc:/qt/qml/Kelvaro/OlderSchedule/qml/OlderScheduleDayPage.qml",
                                  {controller: root.controller.day})
        }

        Component.onCompleted: dayPage.follow()

        Connections {
            target: root.controller

            function onDetailChanged() {
                dayPage.follow()
            }
        }
    }

    // Touches wait while a load runs, as the spinner says (a week's pay estimate loads under the app's own).
    BusyCover {
        objectName: "olderScheduleLoadingCover"
        veilColor: Qt.rgba(1, 1, 1, 0.4)
        shown: root.controller.loading

        KVRefreshView {
            progress: 0
            isSpining: true
        }
    }

    // A phone's day of several lines: which of them to open, then Cancel.
    SheetPopup {
        isPad: false
        visible: root.controller.chooserWeek >= 0
        width: parent ? parent.width : 0
        height: chooser.implicitHeight
        y: parent ? parent.height - height : 0
        onDismissed: root.controller.cancelChooser()

        Column {
            id: chooser

            objectName: "olderScheduleDayChooser"
            width: parent.width

            Repeater {
                model: root.controller.chooserTitles

                delegate: KVRowButton {
                    id: choice

                    required property string modelData
                    required property int index

                    objectName: "olderScheduleDayChoice_" + choice.index
                    width: chooser.width
                    height: 50
                    color: "white"
                    text: choice.modelData
                    onClicked: root.controller.chooseLine(choice.index)

                    KVDivider {
                        width: parent.width
                    }
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: choice.modelData
                        font: Theme.font(Theme.body1, "regular")
                        color: Theme.brandColor
                    }
                }
            }
            KVRowButton {
                objectName: "olderScheduleDayChoiceCancel"
                width: chooser.width
                height: 56
                color: "white"
                text: qsTranslate("Localizable", "Cancel")
                onClicked: root.controller.cancelChooser()

                KVDivider {
                    width: parent.width
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTranslate("Localizable", "Cancel")
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.brandColor
                }
            }
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 480 : (parent ? parent.width : 0)
        height: isPad ? 600 : (parent ? parent.height : 0)
        visible: root.controller.broadcastList !== null
        onDismissed: root.controller.closeBroadcasts()

        // The shared message list, made over each list the controller opens and dropped when it closes.
        Loader {
            id: broadcastList

            // The list the loaded screen shows; the banner's changes leave it be.
            property QtObject shownList: null

            anchors.fill: parent

            Connections {
                target: root.controller

                function onBroadcastChanged() {
                    if (root.controller.broadcastList === broadcastList.shownList)
                        return
                    broadcastList.shownList = root.controller.broadcastList
                    if (broadcastList.shownList === null)
                        broadcastList.source = ""
                    else
                        broadcastList.setSource("qrc:/qt/qml/Kelvaro/MySchedule/qml/BroadcastMessageListView.qml",
                                                {viewModel: root.controller.broadcastList})
                }
            }
        }
    }

    // The widget's one-time sheet: the kit's bottom sheet, as high as its content (the view pads itself), no
    // wider than a tablet's form sheet; "GOT IT", a drag down, a tap above it or Escape closes it.
    BottomSheetPopup {
        objectName: "announceWidgetSheet"
        grabberName: "announceWidgetGrabber"
        width: !parent ? 0 : root.controller.isPad ? Math.min(540, parent.width) : parent.width
        contentTop: 0
        contentBottom: 0
        contentSide: 0
        shown: root.controller.announceWidgetShown
        onDismissed: root.controller.dismissAnnounceWidget()

        MyScheduleAnnounceWidgetView {
            width: parent ? parent.width : 0
            supportApppleURL: root.controller.announceWidgetHelpURL
            onDismissHandler: root.controller.dismissAnnounceWidget()
        }
    }

    // A week's estimated earnings, made over each modal the week headers open.
    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 540 : (parent ? parent.width : 0)
        height: isPad ? 680 : (parent ? parent.height : 0)
        visible: root.controller.payModal !== null
        onDismissed: root.controller.closeMyPay()

        Loader {
            id: payModal

            // The modal the loaded page shows; the loading flag's changes leave it be.
            property QtObject shownModal: null

            anchors.fill: parent

            Connections {
                target: root.controller

                function onPayModalChanged() {
                    if (root.controller.payModal === payModal.shownModal)
                        return
                    payModal.shownModal = root.controller.payModal
                    if (payModal.shownModal === null)
                        payModal.source = ""
                    else
                        payModal.setSource(root.controller.payModalPage, {viewModel: root.controller.payModal})
                }
            }
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        width: isPad ? 480 : (parent ? parent.width : 0)
        height: isPad ? 680 : (parent ? parent.height : 0)
        visible: root.controller.zantoBanner.detailShown
        // Open, it has the keys: Escape sends it away as a swipe would.
        focus: true
        onDismissed: root.controller.zantoBanner.dismissDetail()

        // The pay-card banner's "Learn More" sheet, made over each detail the banner opens.
        Loader {
            id: zantoDetail

            anchors.fill: parent

            Connections {
                target: root.controller.zantoBanner

                function onDetailChanged() {
                    if (!root.controller.zantoBanner.detailShown)
                        zantoDetail.source = ""
                    else
                        zantoDetail.setSource("qrc:/qt/qml/Kelvaro/Pay/qml/ZantoBannerDetailView.qml",
                                              {viewModel: root.controller.zantoBanner.detail})
                }
            }
        }
    }
}
