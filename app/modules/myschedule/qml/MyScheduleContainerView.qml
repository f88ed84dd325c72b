pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The frame around the schedule: the offline notice, the pay-card banner and the unread-messages banner,
// each only while it applies, over the content slot the list (or the tablet's split) fills.
Rectangle {
    id: root

    required property MyScheduleContainerViewModel viewModel
    required property MyScheduleCoordinator coordinator

    objectName: "myScheduleContainer"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.viewModel

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NoConnectionView {
            Layout.fillWidth: true
            visible: !root.viewModel.isReachable
        }

        ZantoBannerView {
            Layout.fillWidth: true
            visible: root.viewModel.zantoBannerVisible
            text: root.viewModel.zantoBannerText
            buttonLabel: root.viewModel.zantoButtonLabel
            onTapped: root.viewModel.zantoBannerTapped()
        }

        BroadcastMessagesBannerView {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            visible: root.viewModel.hasUnreadMessages
            title: root.viewModel.unreadBannerTitle
            message: root.viewModel.unreadBannerMessage
            onTapped: root.viewModel.unreadBannerTapped()
        }

        // The slot the schedule list (or the split of list and details) fills.
        Loader {
            id: content

            objectName: "myScheduleContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Component.onCompleted: setSource(root.viewModel.contentPage, root.viewModel.contentProperties)
        }
    }
}
