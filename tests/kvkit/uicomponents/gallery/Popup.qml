import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Shift Details"

    CustomPopup {
        anchors.fill: parent
        isShow: true
        popup: Rectangle {
            width: Math.min(320, page.width - 48)
            height: 200
            radius: Theme.containerRadius
            color: "white"

            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 10

                CircleProgressBarView {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 56
                    lineWidth: 5
                    progress: 1
                    completedColor: Theme.completeColor
                }
                Text {
                    width: parent.width
                    text: "Shift released"
                    font: Theme.font(Theme.head4, "semibold")
                    color: Theme.sysColorOnSurface
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    width: parent.width
                    text: "Your coworkers can now pick it up."
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }

        Column {
            x: page.margin
            y: page.margin
            width: parent.width - 2 * page.margin
            spacing: 12

            Repeater {
                model: 4

                delegate: ContainerCard {
                    width: parent.width
                    height: 72
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.35)
        }
    }
}
