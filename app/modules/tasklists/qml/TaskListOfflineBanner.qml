pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// Under the bar while task-list writes wait in the offline queue: yellow, saying edits sync when the
// device reconnects (within 5 days). Once the queue is synchronized it turns green, says the connection
// is back and folds away.
Rectangle {
    id: root

    required property bool offline
    required property bool restored

    objectName: "taskListsOfflineBanner"
    height: root.offline || root.restored ? 56 : 0
    visible: height > 0
    clip: true
    color: root.offline ? Qt.rgba(0.97, 0.94, 0.6, 1) : Qt.rgba(0.82, 0.88, 0.6, 1)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: bannerText.text.replace(/<[^>]*>/g, "")

    Behavior on height {
        NumberAnimation {
            duration: 500
        }
    }
    Behavior on color {
        ColorAnimation {
            duration: 450
        }
    }

    // The network's mark beside the text, through the lost and the restored look alike.
    ThemeIcon {
        id: icon

        objectName: "taskListsOfflineBannerIcon"
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        size: 24
        source: Theme.image("offline-round-icon")
        Accessible.ignored: true
    }

    Text {
        id: bannerText

        objectName: root.offline ? "taskListsOfflineBannerText" : "taskListsOfflineBannerRestored"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        // The network part in italics, the rest in light grey.
        text: "<i><font color=\"#161616\">" + (root.offline ? qsTranslate("Localizable", "No Network Connection.")
                                                          : qsTranslate("Localizable", "Connection restored."))
              + "</font></i> <font color=\"#666666\">"
              + (root.offline ? qsTranslate("Localizable", "Offline edits will be synced when you reconnect. Task List offline data will need to be synced within 5 days or it will be lost.")
                              : qsTranslate("Localizable", "Your offline edits have been synced."))
              + "</font>"
        font: Theme.font(Theme.body4, "light")
    }
}
