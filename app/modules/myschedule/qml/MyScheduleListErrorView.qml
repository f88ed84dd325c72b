pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// What replaces the whole week list when it cannot be loaded: a picture, what went wrong and Retry.
Item {
    id: root

    signal retry()

    objectName: "myScheduleErrorView"

    Column {
        anchors.top: parent.top
        anchors.topMargin: 32
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 64, 420)
        spacing: 16

        ThemeIcon {
            objectName: "myScheduleErrorPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 200
            source: Theme.kvSymbol("noConnection")
        }

        Column {
            width: parent.width
            spacing: 8

            Text {
                objectName: "myScheduleErrorTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Oops! Something went wrong")
                font: Theme.font(Theme.head3, "medium")
                color: Theme.sysColorOnSurface
            }
            Text {
                objectName: "myScheduleErrorMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("We couldn't load My Schedule information right now. ")
                font: Theme.font(Theme.body2, "regular", 0.25)
                color: Theme.sysColorOnSurface
            }
        }

        StyledButton {
            objectName: "myScheduleErrorRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Retry")
            buttonStyle: HighEmphasisButtonStyle {}
            onClicked: root.retry()
        }
    }
}
