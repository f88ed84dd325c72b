pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The store's broadcast messages over the schedule, in the order given, each with its kind's icon, its
// title and its text; "Close" at the bar's leading side.
Rectangle {
    id: root

    required property BroadcastMessageListViewModel viewModel

    objectName: "broadcastMessageList"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    // Touches stay on the sheet.
    MouseArea {
        anchors.fill: parent
    }

    SheetNavigationBar {
        id: bar

        objectName: "broadcastMessageListBar"
        width: parent.width
        title: qsTranslate("Localizable", "Broadcast Messages")
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "broadcastMessageListClose"
        onLeadingTapped: root.viewModel.dismiss()
    }

    ListView {
        objectName: "broadcastMessageRows"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 8
        model: root.viewModel.messages
        boundsBehavior: Flickable.StopAtBounds

        delegate: Column {
            id: row

            required property int index
            required property string title
            required property string message
            required property bool isWarning

            objectName: "broadcastMessageRow_" + row.index
            width: ListView.view.width
            spacing: 0

            Row {
                x: 15
                width: parent.width - 30
                topPadding: 15
                bottomPadding: 15
                spacing: 15

                // The kind's icon stands on the title's first line.
                Item {
                    width: 16
                    height: titleText.y + titleText.baselineOffset

                    ThemeIcon {
                        objectName: "broadcastMessageKindIcon"
                        property bool isWarning: row.isWarning
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: row.isWarning ? 15 : 16
                        height: row.isWarning ? 13 : 16
                        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
                        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
                        fillMode: Image.Stretch
                        source: row.isWarning
                                ? Theme.tinted(Theme.symbol("exclamationmark.triangle.fill"), Theme.redBackgroundColor)
                                : Theme.tinted(Theme.symbol("info.circle.fill"), Theme.brandColor)
                    }
                }
                Column {
                    width: parent.width - 31
                    spacing: 10

                    Text {
                        id: titleText

                        objectName: "broadcastMessageTitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: row.title
                        wrapMode: Text.Wrap
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.head3, "semibold")
                    }
                    Text {
                        objectName: "broadcastMessageText"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: row.message
                        wrapMode: Text.Wrap
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body1, "regular")
                    }
                }
            }
            KVDivider {
                width: parent.width
            }
        }
    }
}
