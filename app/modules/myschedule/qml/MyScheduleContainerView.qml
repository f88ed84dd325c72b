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

        // Each banner is made only while it applies: hidden, it would still be made, bound and laid out
        // (its pictures looked up and read) before the schedule's first frame.
        Repeater {
            model: root.viewModel.isReachable ? 0 : 1

            delegate: NoConnectionView {
                Layout.fillWidth: true
            }
        }

        Repeater {
            model: root.viewModel.zantoBannerVisible ? 1 : 0

            delegate: ZantoBannerView {
                Layout.fillWidth: true
                text: root.viewModel.zantoBannerText
                buttonLabel: root.viewModel.zantoButtonLabel
                onTapped: root.viewModel.zantoBannerTapped()
            }
        }

        // The unread banner slides in and out linearly as unread messages come and go; it is made from
        // its arrival until its departure has ended.
        Item {
            id: unreadSlot

            property real bannerHeight: root.viewModel.hasUnreadMessages ? 64 : 0
            readonly property bool made: root.viewModel.hasUnreadMessages || bannerHeight > 0
            // While it leaves, the banner keeps the texts it came with.
            property string header
            property string title
            property string body

            Binding on header {
                when: root.viewModel.hasUnreadMessages
                value: root.viewModel.unreadBannerHeader
                restoreMode: Binding.RestoreNone
            }
            Binding on title {
                when: root.viewModel.hasUnreadMessages
                value: root.viewModel.unreadBannerTitle
                restoreMode: Binding.RestoreNone
            }
            Binding on body {
                when: root.viewModel.hasUnreadMessages
                value: root.viewModel.unreadBannerBody
                restoreMode: Binding.RestoreNone
            }

            objectName: "broadcastMessagesBannerSlot"
            Layout.fillWidth: true
            Layout.preferredHeight: bannerHeight
            visible: made
            clip: true

            Behavior on bannerHeight {
                NumberAnimation {
                    duration: 350
                    easing.type: Easing.Linear
                }
            }

            Repeater {
                model: unreadSlot.made ? 1 : 0

                delegate: BroadcastMessagesBannerView {
                    width: unreadSlot.width
                    height: 64
                    y: unreadSlot.height - height
                    enabled: root.viewModel.hasUnreadMessages
                    header: unreadSlot.header
                    title: unreadSlot.title
                    body: unreadSlot.body
                    onTapped: root.viewModel.unreadBannerTapped()
                }
            }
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
